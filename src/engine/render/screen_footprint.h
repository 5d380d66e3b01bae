#pragma once

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace pb {

class GameObject;
class SpriteLibrary;

// The part of a `screen` that an object's own sprite covers, seen through `view`: the sprite's
// drawn size when it has one and `library` knows its recipe, otherwise a square `fallback` world
// units on a side. What the HUD keeps clear of and fades over is measured with this.
ScreenRect screenFootprint(GameObject& object, const CameraView& view, Vec2 screen, SpriteLibrary* library,
                           float fallback = 1);

// Whether two rectangles share more than an edge.
bool overlaps(const ScreenRect& a, const ScreenRect& b);

}  // namespace pb
