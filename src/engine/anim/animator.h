#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/inline_list.h"

namespace pb {

template <class T>
class TypeBuilder;
struct AnimatorController;
struct AnimatorEvent;
struct AnimatorState;
struct AnimatorTransition;

// Drives its object's sprite state from named bool and trigger parameters, through a controller read
// from content/animators/<controller>.json (see the README there). Components set parameters during
// their frame; in LateUpdate the animator moves the state's time on, calls the events that time passed,
// then takes the first transition whose conditions hold (from any state first, then the state's own).
// Entering a state shows its sprite state on the object's SpriteRenderer.
//
// A trigger stays set until a transition that names it is taken, which uses it up. A transition into
// the state the animator is already in uses its trigger up and leaves the state running, so a trigger
// that a component sets on every frame keeps its state going instead of restarting it.
// Parameter names the controller lacks are logged once per controller and name, and ignored.
class Animator : public Behaviour {
public:
    std::string controller;  // the controller's name

    void SetBool(std::string_view name, bool value);
    // A trigger reads as true while it waits to be used.
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The current state's name; "" while the animator has no controller.
    const std::string& currentState() const;
    // Seconds of game time spent in the current state.
    float stateTime() const { return float(elapsed_); }

    static void describe(TypeBuilder<Animator>& t);

    void Awake() override;
    void LateUpdate() override;

private:
    bool ready();
    int parameter(std::string_view name) const;
    const AnimatorState& state() const;
    void enter(int state);
    float lengthOf(const AnimatorState& state) const;
    void showSprite() const;
    void fireEvents();
    void call(const AnimatorEvent& event) const;
    const AnimatorTransition* transitionToTake() const;
    bool holds(const AnimatorTransition& transition) const;
    bool exitTimeReached(float exitTime) const;

    const AnimatorController* controller_ = nullptr;
    bool looked_ = false;
    InlineList<bool, 16> values_;
    int state_ = -1;
    double elapsed_ = 0;
    double previous_ = 0;            // elapsed_ before this frame's time was added
    float length_ = 0;               // of the current state, in seconds
    InlineList<uint64_t, 8> fired_;  // per event of the state: how many times it has been called
};

}  // namespace pb
