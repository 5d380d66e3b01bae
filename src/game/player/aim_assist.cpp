/*
 * Turns the character's shots towards a target or the second stick, according to the aim mode in
 * the settings. Each update picks a direction, has the controller face it in the modes that turn
 * the character, then rotates the fire points from the rest rotations recorded in Start. In
 * twin-stick mode it also works the shown gun's fire button while the stick is held.
 */
#include "game/player/aim_assist.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "game/player/aim_target.h"
#include "game/player/default_controller.h"
#include "game/player/twin_stick_aim.h"
#include "game/shared/hostile_tags.h"
#include "game/shared/player_options.h"

namespace pb {

namespace po = player_options;

namespace {
// The key of the shown gun's main fire button, whichever gun it is.
constexpr std::string_view kFireKey = "J";
}  // namespace

void aimAssist::describe(TypeBuilder<aimAssist>& t) {
    t.field("firePoints", &aimAssist::firePoints)
        .field("coneDegrees", &aimAssist::coneDegrees)
        .field("range", &aimAssist::range)
        .field("aimStick", &aimAssist::aimStick);
}

// Rest rotations are stored by index, with 0 standing in for an empty reference, so both lists
// stay aligned.
void aimAssist::Start() {
    restRotations_.clear();
    for (const Ref<GameObject>& point : firePoints)
        restRotations_.push_back(point.get() ? point.get()->localRotation() : 0.0f);
}

std::optional<Vec2> aimAssist::aim(po::AimMode mode) {
    const GameObject& me = gameObject();
    const Vec2 ahead{me.lossyScale().x < 0 ? -1.0f : 1.0f, 0};
    switch (mode) {
        case po::AimMode::Facing:
            return std::nullopt;
        case po::AimMode::Assist:
        case po::AimMode::Auto: {
            const std::optional<float> cone =
                mode == po::AimMode::Assist ? std::optional(coneDegrees) : std::nullopt;
            // Assist searches its full range within the cone; auto has no cone, but its reach is
            // capped at kAutoAimReach.
            const float reach = mode == po::AimMode::Assist ? range : std::min(range, kAutoAimReach);
            const std::optional<AimTarget> target =
                nearestTarget(world(), {me.position(), reach, cone, ahead, held_.get()});
            // The search above is given the previous target, so its result is kept for the next
            // update; finding nothing clears it.
            held_.reset(target ? target->object : nullptr);
            if (!target) return std::nullopt;
            return target->direction;
        }
        case po::AimMode::TwinStick:
            return twinStickAim(world(), me.position(), aimStick.get());
    }
    return std::nullopt;
}

void aimAssist::Update() {
    const SettingsStore* store = world().service<SettingsStore>();
    if (options_.changed(po::revision(store))) mode_ = po::aimMode(store);
    const bool twinStick = mode_ == po::AimMode::TwinStick;
    if (Joystick* stick = aimStick.get(); stick && stick->gameObject().activeSelf() != twinStick)
        stick->gameObject().SetActive(twinStick);

    const std::optional<Vec2> towards = aim(mode_);
    // In auto and twin-stick the character turns to its aim, so a shot never leaves its back.
    const bool turns = mode_ == po::AimMode::Auto || twinStick;
    if (towards && turns && towards->x != 0)
        if (auto* controller = gameObject().GetComponent<defaultController>())
            controller->faceAim(towards->x > 0);
    // Read after faceAim, so the turn is measured from the side the scale shows now.
    const Vec2 ahead{gameObject().lossyScale().x < 0 ? -1.0f : 1.0f, 0};
    const float turn = towards ? turnBetween(ahead, *towards) : 0.0f;
    for (size_t i = 0; i < firePoints.size() && i < restRotations_.size(); ++i) {
        GameObject* point = firePoints[i].get();
        if (!point) continue;
        // Going back to rest first stops turns from adding up: with a steady turn of 30, a point
        // resting at 0 stays at 30 instead of reaching 60 on the next update. With no direction,
        // it simply stays at rest.
        point->setLocalRotation(restRotations_[i]);
        if (turn != 0) point->setRotation(point->rotation() + turn);
    }
    const Joystick* stick = aimStick.get();
    holdFire(twinStick && stick && stick->held() && towards.has_value());
}

// A thumb on the second stick cannot also press SHOOT: while it points, the shown gun's fire button
// is held for it, a press first and then the held fire at the gun's own rate.
void aimAssist::holdFire(bool held) {
    const bool pressed = held && !firing_;
    // Stored before the early return, so letting go rearms the press: held, held, released, held
    // gives Click, Hold, nothing, Click.
    firing_ = held;
    if (!held) return;
    for (Button* button : world().FindObjectsOfType<Button>()) {
        // Buttons of other guns may share the key, so only those active in the hierarchy are
        // fired.
        if (button->key != kFireKey || !button->gameObject().activeInHierarchy()) continue;
        if (pressed)
            button->Click();
        else
            button->Hold();
    }
}

}  // namespace pb
