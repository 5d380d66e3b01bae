#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/revision.h"
#include "game/shared/player_options.h"

namespace pb {

template <class T>
class TypeBuilder;
class Button;
class Joystick;
class defaultController;

// Turns the guns' fire points the way the player's aim setting says, so every shot and special
// leaves along it: left as the guns were built (facing), towards the nearest enemy in a cone ahead
// (assist), towards the nearest enemy in reach whichever way it is (auto), or where the second
// stick, the mouse or the pad's right stick points (twin-stick). In the last two the character turns
// to face its aim, and a finger on the second stick also holds the fire.
class aimAssist final : public Behaviour {
public:
    std::vector<Ref<GameObject>> firePoints;
    float coneDegrees = 30;  // either side of straight ahead
    float range = 12;        // how far assist looks; auto looks no further than a shot carries
    Ref<Joystick> aimStick;  // shown only in twin-stick mode

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<aimAssist>& t);

private:
    // The direction to fire along this frame, if the mode turns the guns.
    std::optional<Vec2> aim(player_options::AimMode mode);
    void holdFire(bool held);

    std::vector<float> restRotations_;  // each fire point's own local rotation
    RevisionWatch options_;
    player_options::AimMode mode_ = player_options::kDefaultAimMode;
    bool firing_ = false;   // the second stick holds the fire
    Ref<GameObject> held_;  // what it aimed at last
};

}  // namespace pb
