#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace pb {

template <class T>
class TypeBuilder;
class SpriteLibrary;

// Shows a sprite recipe on its object, playing the frames of `state` on game time. The object's
// position, rotation and scale place it; a negative x scale (or `flipX`) mirrors it.
class SpriteRenderer : public Behaviour {
public:
    std::string recipe;
    std::string state;  // "" is the recipe's first state
    int order = 0;      // lower draws first
    Vec2 size{};        // world units; (0, 0) is the recipe's own size
    Color tint{};
    bool flipX = false;
    bool visible = true;
    float flashLeft = 0;  // seconds of white hit flash still to show ("flash")
    Vec2 tiles{1, 1};     // copies side by side, centred on the object, each `size` big (a floor)

    // Washes the sprite white for `seconds` (a hit); a longer flash already showing is kept.
    void flash(float seconds);
    // The same as writing `state`: a different state starts from its first frame.
    void setState(const std::string& newState) { state = newState; }

    // The frame of the state on its clock. Looping states of different objects start at different
    // frames, so that a crowd does not move in step.
    int frameIndex(SpriteLibrary& library) const;
    // 0 to 1: how white the sprite is this frame.
    float flashAmount() const;

    void LateUpdate() override;

    static void describe(TypeBuilder<SpriteRenderer>& t);

private:
    std::string clockState_;  // the state whose clock runs
    double clock_ = 0;        // game seconds in it
};

}  // namespace pb
