#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/interned_name.h"
#include "engine/core/math.h"

namespace pb {

template <class T>
class TypeBuilder;
class SpriteLibrary;
struct SpriteState;

// Shows a sprite recipe on its object, playing the frames of `state` on game time. The object's
// position, rotation and scale place it; a negative x scale (or `flipX`) mirrors it.
class SpriteRenderer : public Behaviour {
public:
    int order = 0;  // lower draws first
    Vec2 size{};    // world units; (0, 0) is the recipe's own size
    Color tint{};
    bool flipX = false;
    bool visible = true;
    float flashLeft = 0;  // seconds of white hit flash still to show ("flash")
    Vec2 tiles{1, 1};     // copies side by side, centred on the object, each `size` big (a floor)

    const std::string& recipe() const { return *recipe_; }
    void setRecipe(const std::string& recipe);
    // "" is the recipe's first state; a different state starts from its first frame.
    const std::string& state() const { return *state_; }
    void setState(const std::string& state);

    // Washes the sprite white for `seconds` (a hit); a longer flash already showing is kept.
    void flash(float seconds);
    // The same wash, and a blink (shown and hidden by turns), kept out of the object's fields: the
    // state of play does not record them, so showing a hit or a grace changes nothing in a run.
    void glint(float seconds);
    void blink(float seconds);
    // Hidden for this moment of a blink.
    bool blinkedOut() const;

    // The recipe's state in `library`, found by name only when the names or the library's recipes
    // changed since it was last found; null for an unknown recipe.
    const SpriteState* shown(SpriteLibrary& library);
    // The frame of `shown` on the state's clock. Looping states of different objects start at
    // different frames, so that a crowd does not move in step.
    int frameIndex(const SpriteState& shown) const;
    // 0 to 1: how white the sprite is this frame.
    float flashAmount() const;

    void Awake() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<SpriteRenderer>& t);

private:
    // Finds the state again, now when the world has a library, else when it is next shown.
    void resolve();

    // Interned: a pooled sprite given a long name again copies nothing.
    const std::string* recipe_ = &internName("");
    const std::string* state_ = recipe_;
    const SpriteState* shown_ = nullptr;
    const SpriteLibrary* shownIn_ = nullptr;  // null: to be found (again)
    uint32_t shownGeneration_ = 0;
    const std::string* clockState_ = state_;  // the state whose clock runs
    bool clockRestarts_ = false;              // `state_` is another: its clock starts at the next LateUpdate
    double clock_ = 0;                        // game seconds in `clockState_`
    float glintLeft_ = 0;
    float blinkLeft_ = 0;
};

}  // namespace pb
