#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite_recipe.h"

namespace pb {

// Signed distance from `p` (in the shape's own frame: relative to `at`, turned back by its rotation)
// to the shape's edge: negative inside. Ellipses use a close approximation, exact on the edge.
float shapeDistance(const RecipeShape& shape, Vec2 p);

// The corners of a box around the shape in its own frame.
void shapeBounds(const RecipeShape& shape, Vec2& low, Vec2& high);

}  // namespace pb
