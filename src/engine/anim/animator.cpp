/*
 * Runs a state machine for one game object. The controller holds the states and rules, while the
 * animator keeps only the parameter values, the current state's index, its clock and its event
 * counts. The controller is looked up once, on Awake or on an earlier SetBool, and the entry state
 * is entered then. After that, LateUpdate moves the clock, calls the events that are due and takes
 * at most one transition, in that order. The sprite is reached through registered field names, so
 * an object without one still runs its states.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_library.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"

namespace pb {

namespace {
// The sprite component is reached by its registered name, so the animator works with whatever draws
// the object (or with nothing at all, headless and in tests).
constexpr std::string_view kSpriteType = "SpriteRenderer";

// Null unless the field exists and is a single string. lengthOf relies on this check when it takes
// the value out with std::get<std::string>, which throws on any other alternative.
const FieldInfo* stringField(const ComponentTypeInfo& type, std::string_view name) {
    const FieldInfo* field = type.findField(name);
    return field && field->type.kind == FieldKind::String && !field->type.list ? field : nullptr;
}
}  // namespace

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller, NameKind::Controller);
}

void Animator::Awake() {
    ready();
}

bool Animator::ready() {
    if (controller_) return true;
    if (looked_) return false;
    // Set before the lookup, so a failed one is never tried again: its warning appears once per
    // animator, and a later change to the controller field has no effect.
    looked_ = true;
    if (controller.empty()) {
        spdlog::warn("Animator on object \"{}\" names no controller; it stays still", gameObject().name());
        return false;
    }
    AnimatorLibrary* library = world().service<AnimatorLibrary>();
    if (!library) {
        spdlog::warn("Animator on object \"{}\": this world has no animator controllers; \"{}\" stays still",
                     gameObject().name(), controller);
        return false;
    }
    controller_ = library->get(controller);  // a faulty file was logged there
    if (!controller_) return false;
    values_.assign(controller_->defaults);
    enter(controller_->entry);
    return true;
}

int Animator::parameter(std::string_view name) const {
    if (!controller_) return -1;
    int index = controller_->findParameter(name);
    if (index < 0 && controller_->reportOnce("parameter " + std::string(name)))
        spdlog::warn(
            "{}: animator controller \"{}\" has no parameter \"{}\" (used on object \"{}\"); ignored",
            controller_->file, controller_->name, name, gameObject().name());
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    ready();
    if (int i = parameter(name); i >= 0) values_[size_t(i)] = value;
}

// Unlike SetBool, this does not look the controller up, so before that lookup it answers false
// even for a bool whose default is true.
bool Animator::GetBool(std::string_view name) const {
    int i = parameter(name);
    return i >= 0 && values_[size_t(i)];
}

void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ >= 0 ? state().name : none;
}

const AnimatorState& Animator::state() const {
    return controller_->states[size_t(state_)];
}

// state_ must change first, since state() reads through it. The clock restarts at 0, dropping any
// time past the exit point, and an event at time 0 waits for the next LateUpdate.
void Animator::enter(int index) {
    state_ = index;
    elapsed_ = previous_ = 0;
    fired_.assign(state().events.size(), 0);
    length_ = lengthOf(state());
    showSprite();
}

float Animator::lengthOf(const AnimatorState& s) const {
    if (s.length) return *s.length;
    float seconds = 0;
    const ComponentTypeInfo* type = TypeRegistry::instance().find(kSpriteType);
    const FieldInfo* recipe = type ? stringField(*type, "recipe") : nullptr;
    Component* sprite = type ? gameObject().GetComponent(type->id) : nullptr;
    SpriteLibrary* library = world().service<SpriteLibrary>();
    if (recipe && sprite && library) {
        std::string name = std::get<std::string>(recipe->get(*sprite).value);
        int frames = library->frameCount(name, s.sprite);
        float fps = library->framesPerSecond(name, s.sprite);
        // For example, 6 frames at 12 per second last 0.5 seconds. If this stays 0,
        // exitTimeReached is true at once.
        if (frames > 0 && fps > 0) seconds = float(frames) / fps;
    }
    if (seconds <= 0 && controller_->reportOnce("frames " + s.name))
        spdlog::warn(
            "{}: state \"{}\" lasts as long as the frames of sprite state \"{}\", which are unknown "
            "on object \"{}\"; the state counts as ended when it starts",
            controller_->file, s.name, s.sprite, gameObject().name());
    return seconds;
}

void Animator::showSprite() const {
    const ComponentTypeInfo* type = TypeRegistry::instance().find(kSpriteType);
    const FieldInfo* field = type ? stringField(*type, "state") : nullptr;
    Component* sprite = type ? gameObject().GetComponent(type->id) : nullptr;
    if (field && sprite) field->set(*sprite, FieldValue{state().sprite});
}

void Animator::LateUpdate() {
    if (!ready()) return;
    previous_ = elapsed_;
    elapsed_ += world().time().deltaTime;
    // Events come before the transition, so those due on the frame a state is left are still
    // called; enter resets their counts.
    fireEvents();
    if (const AnimatorTransition* t = transitionToTake()) {
        if (t->trigger >= 0) values_[size_t(t->trigger)] = false;
        if (t->to != state_) enter(t->to);
    }
}

void Animator::fireEvents() {
    const AnimatorState& s = state();
    for (size_t i = 0; i < s.events.size(); ++i) {
        const AnimatorEvent& event = s.events[i];
        if (elapsed_ < event.time) continue;
        // A looping state calls its events once per cycle; a long frame catches up with one call.
        uint64_t due = s.loop && length_ > 0 ? uint64_t((elapsed_ - event.time) / length_) + 1 : 1;
        // With a cycle of 0.5 s and an event at 0.2, an elapsed time of 1.3 gives 1.1 / 0.5 = 2.2,
        // so due is 3. If one call was made before, one more follows and the count jumps to 3.
        if (due <= fired_[i]) continue;
        fired_[i] = due;
        call(event);
    }
}

void Animator::call(const AnimatorEvent& event) const {
    if (Component* target = gameObject().GetComponent(event.type)) {
        event.operation->call(*target, event.arg);
    } else if (controller_->reportOnce("event " + state().name + " " + event.call)) {
        spdlog::warn("{}: state \"{}\" calls {}, but object \"{}\" has no {}; the event is skipped",
                     controller_->file, state().name, event.call, gameObject().name(),
                     TypeRegistry::instance().nameOf(event.type));
    }
}

// An any-state transition into the current state wins here too when it holds, and keeps the
// state's own transitions from being tried on that frame.
const AnimatorTransition* Animator::transitionToTake() const {
    for (const auto* list : {&controller_->fromAnyState, &state().transitions})
        for (const AnimatorTransition& t : *list)
            if (holds(t)) return &t;
    return nullptr;
}

bool Animator::holds(const AnimatorTransition& t) const {
    if (t.trigger >= 0 && !values_[size_t(t.trigger)]) return false;
    for (const AnimatorCondition& c : t.when)
        if (values_[size_t(c.parameter)] != c.is) return false;
    return !t.exitTime || exitTimeReached(*t.exitTime);
}

bool Animator::exitTimeReached(float exitTime) const {
    if (length_ <= 0) return true;
    double now = elapsed_ / length_;
    double before = previous_ / length_;
    if (now < exitTime) return false;
    if (!state().loop || before < exitTime) return true;
    // A looping state may leave only as a cycle passes the same point again, not anywhere in between.
    double point = exitTime - std::floor(exitTime);
    // With exitTime 0.75, going from 1.7 to 1.8 cycles takes the floor from 0 to 1 and passes,
    // while going from 1.8 to 1.9 stays at 1 and does not.
    return std::floor(now - point) > std::floor(before - point);
}

}  // namespace pb
