#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registry.h"
#include "engine/data/json_reader.h"

namespace pb {

// A small state machine read from content/animators/<name>.json (the format is described in
// content/animators/README.md). Indices refer to the controller's own parameter and state lists.
struct AnimatorCondition {
    int parameter = 0;
    bool is = true;
};

struct AnimatorTransition {
    int to = 0;
    int trigger = -1;  // the trigger it needs and uses up, or -1
    std::vector<AnimatorCondition> when;
    std::optional<float> exitTime;  // in lengths of the state: 1 is its end
};

// An operation of a component on the animated object, called when the state's time passes `time`.
struct AnimatorEvent {
    float time = 0;    // seconds into the state (into each cycle of a looping one)
    std::string call;  // "Type.Operation", as written
    TypeId type = 0;
    const OperationInfo* operation = nullptr;
    OpArg arg;
};

struct AnimatorState {
    std::string name;
    std::string sprite;  // the sprite state shown
    bool loop = false;
    std::optional<float> length;  // seconds; none: as long as the sprite's frames take
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorEvent> events;
};

struct AnimatorController {
    static constexpr size_t kMaxParameters = 64;
    static constexpr size_t kMaxStates = 64;
    static constexpr size_t kMaxTransitions = 32;  // per state, and from any state
    static constexpr size_t kMaxEvents = 16;       // per state

    std::string name;
    std::string file;  // as errors and the log show it
    std::vector<std::string> parameters;
    std::vector<bool> defaults;
    std::vector<bool> triggers;  // whether each parameter is a trigger
    std::vector<AnimatorState> states;
    int entry = 0;
    std::vector<AnimatorTransition> fromAnyState;  // tried before the current state's own

    int findParameter(std::string_view parameter) const;
    int findState(std::string_view state) const;

    // Names of problems already logged for this controller (unknown parameters, sprites without
    // frames), so a hundred enemies with one fault log it once.
    mutable std::set<std::string, std::less<>> reported;
    bool reportOnce(std::string_view key) const { return reported.emplace(key).second; }
};

// Reads a parsed controller file; on any problem adds errors naming the line and returns nothing.
// Event calls are checked against the component registry, which must be filled first.
std::optional<AnimatorController> readAnimatorController(const JsonDocument& doc, std::string name,
                                                         std::string file, ErrorList& errors);

}  // namespace pb
