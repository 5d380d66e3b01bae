/*
 * Turns a parsed JSON document into an AnimatorController, resolving state, parameter and
 * operation names so that transitions and events can be followed without a search by name. One
 * ControllerReader serves one document: it first collects the parameters and state names, then
 * fills in the states and the any-state transitions, which refer to those by index. Faults go to
 * the caller's ErrorList with their line, and reading carries on where it can, so one run can
 * report several. A single fault is enough to withhold the controller.
 */
#include "engine/anim/animator_controller.h"

#include <initializer_list>

#include "engine/data/call_name.h"
#include "engine/data/closest_name.h"
#include "engine/data/value_reader.h"

namespace pb {

// Gives the index shared by the parameter names, defaults and trigger marks, and by the animator's
// values, or -1 for an unknown name. Callers must test for -1 before indexing.
int AnimatorController::findParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == parameter) return int(i);
    return -1;
}

int AnimatorController::findState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

namespace {

// Walked in place of a "when" that is not a list, so the loop over conditions runs zero times once
// that fault is reported. Being a named const object, it lets the choice bind by reference,
// without copying the document's nodes.
const Json kNoConditions = Json::array();

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

class ControllerReader {
public:
    ControllerReader(const JsonDocument& doc, ErrorList& errors) : doc_(doc), errors_(errors) {}

    std::optional<AnimatorController> read(std::string name, std::string file) {
        c_.name = std::move(name);
        c_.file = std::move(file);
        const Json& root = doc_.root();
        if (!root.is_object()) {
            error(root, "", "expected an object with \"entry\" and \"states\", got " + describeJson(root));
            return std::nullopt;
        }
        onlyKeys(root, {"entry", "bools", "triggers", "states", "any"}, "");
        // The order matters: transitions look up parameters and states by name, and a state may
        // lead to one declared after it, so both lists must be complete before readState runs.
        readParameters(root);
        readStateNames(root);
        // Stopping here protects the steps below: root.at("states") and the index into c_.states
        // need a proper "states" object with one collected entry per key.
        if (!ok_) return std::nullopt;

        auto entry = root.find("entry");
        if (entry == root.end())
            error(root, "", "no \"entry\": name the state the animator starts in");
        else if (!entry->is_string() || (c_.entry = c_.findState(entry->get<std::string>())) < 0)
            error(*entry, "",
                  "\"entry\" must name one of the states, got " + describeJson(*entry) + nearState(*entry));

        size_t index = 0;
        // items() walks the unchanged object in the same order as in readStateNames, so index
        // pairs each value with its own state. readState holds a reference into c_.states, so
        // nothing it calls may add a state.
        for (const auto& [stateName, value] : root.at("states").items()) readState(value, c_.states[index++]);
        if (auto any = root.find("any"); any != root.end())
            c_.fromAnyState = readTransitions(*any, "\"any\"");
        if (!ok_) return std::nullopt;
        return std::move(c_);
    }

private:
    // The closest state, or parameter (of the kind asked for), to a misspelt name.
    std::string nearState(const Json& name) const {
        std::vector<std::string> names;
        for (const AnimatorState& state : c_.states) names.push_back(state.name);
        return name.is_string() ? didYouMean(name.get_ref<const std::string&>(), names) : std::string();
    }
    std::string nearParameter(const Json& name, bool triggersOnly) const {
        std::vector<std::string> names;
        for (size_t i = 0; i < c_.parameters.size(); ++i)
            if (!triggersOnly || c_.triggers[i]) names.push_back(c_.parameters[i]);
        return name.is_string() ? didYouMean(name.get_ref<const std::string&>(), names) : std::string();
    }

    // The only place that clears ok_, and nothing sets it again, so read withholds the controller
    // after any report, however deep. The node passed as `at` should belong to the document, as
    // its line is looked up there.
    void error(const Json& at, std::string where, std::string message) {
        errors_.add(doc_.line(at), std::move(where), std::move(message));
        ok_ = false;
    }

    // Without this, a misspelt optional key would be ignored and its default would quietly stay in
    // force. Each unknown key gets its own report.
    void onlyKeys(const Json& object, std::initializer_list<std::string_view> keys,
                  const std::string& where) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view k : keys) known = known || key == k;
            if (!known) error(value, where, "unknown key " + inQuotes(key));
        }
    }

    // Keeps parameters, defaults and triggers the same length, so a push to one must be matched in
    // the other two. Bools and triggers share one set of names: a trigger named like a bool counts
    // as declared twice.
    void addParameter(const Json& at, const std::string& name, bool value, bool trigger) {
        if (name.empty()) {
            error(at, "", "a parameter needs a name");
        } else if (c_.findParameter(name) >= 0) {
            error(at, "", "parameter " + inQuotes(name) + " is declared twice");
        } else if (c_.parameters.size() >= AnimatorController::kMaxParameters) {
            error(at, "", "more than " + std::to_string(AnimatorController::kMaxParameters) + " parameters");
        } else {
            c_.parameters.push_back(name);
            c_.defaults.push_back(value);
            c_.triggers.push_back(trigger);
        }
    }

    // Bools take the lower indices and triggers follow: two bools and one trigger get 0, 1 and 2.
    // Either section may be absent. A trigger's default is false, as nothing has set it yet.
    void readParameters(const Json& root) {
        if (auto bools = root.find("bools"); bools != root.end()) {
            if (!bools->is_object()) {
                error(*bools, "",
                      "\"bools\" must be an object {\"name\": default}, got " + describeJson(*bools));
            } else {
                for (const auto& [name, value] : bools->items()) {
                    if (!value.is_boolean())
                        error(value, "",
                              "bool " + inQuotes(name) + " needs a default of true or false, got " +
                                  describeJson(value));
                    else
                        addParameter(value, name, value.get<bool>(), false);
                }
            }
        }
        if (auto triggers = root.find("triggers"); triggers != root.end()) {
            if (!triggers->is_array()) {
                error(*triggers, "", "\"triggers\" must be a list of names, got " + describeJson(*triggers));
            } else {
                for (const Json& value : *triggers) {
                    if (!value.is_string())
                        error(value, "", "a trigger is named by a string, got " + describeJson(value));
                    else
                        addParameter(value, value.get<std::string>(), false, true);
                }
            }
        }
    }

    // Adds one state per key before any state's body is read. An empty name is reported but still
    // added, which keeps the entries in step with the keys.
    void readStateNames(const Json& root) {
        auto states = root.find("states");
        if (states == root.end() || !states->is_object() || states->empty()) {
            error(states == root.end() ? root : *states, "",
                  "\"states\" must be an object of one or more states {\"name\": {...}}");
            return;
        }
        if (states->size() > AnimatorController::kMaxStates) {
            error(*states, "", "more than " + std::to_string(AnimatorController::kMaxStates) + " states");
            return;
        }
        for (const auto& [name, value] : states->items()) {
            if (name.empty()) error(value, "", "a state needs a name");
            AnimatorState state;
            state.name = name;
            state.sprite = name;
            c_.states.push_back(std::move(state));
        }
    }

    void readState(const Json& value, AnimatorState& state) {
        const std::string where = "state " + inQuotes(state.name);
        if (!value.is_object()) {
            error(value, where, "expected an object, got " + describeJson(value));
            return;
        }
        onlyKeys(value, {"sprite", "loop", "length", "transitions", "events"}, where);
        std::string problem;
        if (auto sprite = value.find("sprite"); sprite != value.end()) {
            if (auto s = readString(*sprite, problem))
                state.sprite = *s;
            else
                error(*sprite, where, "\"sprite\": " + problem);
        }
        if (auto loop = value.find("loop"); loop != value.end()) {
            if (auto b = readBool(*loop, problem))
                state.loop = *b;
            else
                error(*loop, where, "\"loop\": " + problem);
        }
        // The text "frames" and a missing "length" come to the same: state.length stays empty, and
        // Animator::lengthOf works the time out from the sprite on entry. Zero is refused, so a
        // length given in seconds is above 0.
        if (auto length = value.find("length"); length != value.end() && *length != "frames") {
            auto seconds = readFloat(*length, problem);
            if (seconds && *seconds > 0)
                state.length = *seconds;
            else
                error(*length, where,
                      "\"length\" must be a number of seconds above 0, or \"frames\" for as long as the "
                      "sprite's frames take; got " +
                          describeJson(*length));
        }
        if (auto transitions = value.find("transitions"); transitions != value.end())
            state.transitions = readTransitions(*transitions, where);
        if (auto events = value.find("events"); events != value.end()) readEvents(*events, where, state);
    }

    // Keeps the list's order, which is the order of preference, since the animator takes the first
    // transition that holds. Faulty entries are left out, but their reports already withhold the
    // controller. Messages count from 1, so list[0] is "transition 1".
    std::vector<AnimatorTransition> readTransitions(const Json& list, const std::string& where) {
        std::vector<AnimatorTransition> out;
        if (!list.is_array()) {
            error(list, where, "transitions must be a list, got " + describeJson(list));
            return out;
        }
        if (list.size() > AnimatorController::kMaxTransitions) {
            error(list, where,
                  "more than " + std::to_string(AnimatorController::kMaxTransitions) + " transitions");
            return out;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (auto t = readTransition(list[i], where + " transition " + std::to_string(i + 1)))
                out.push_back(*t);
        return out;
    }

    std::optional<AnimatorTransition> readTransition(const Json& value, const std::string& where) {
        if (!value.is_object()) {
            error(value, where, "expected an object {\"to\": state, ...}, got " + describeJson(value));
            return std::nullopt;
        }
        onlyKeys(value, {"to", "trigger", "when", "exitTime"}, where);
        AnimatorTransition t;
        // Covers this transition alone, whereas ok_ covers the document. An unknown key clears
        // only ok_, so the transition is still returned and read refuses the whole controller at
        // the end.
        bool ok = true;
        auto fail = [&](const Json& at, std::string message) {
            error(at, where, std::move(message));
            ok = false;
        };
        auto to = value.find("to");
        if (to == value.end())
            fail(value, "no \"to\": name the state it leads to");
        else if (!to->is_string() || (t.to = c_.findState(to->get<std::string>())) < 0)
            fail(*to, "\"to\" must name one of the states, got " + describeJson(*to) + nearState(*to));

        if (auto trigger = value.find("trigger"); trigger != value.end()) {
            // A value that is not a string and an unknown name both end as -1. A bool's name is
            // found, so refusing it takes the separate check on c_.triggers.
            t.trigger = trigger->is_string() ? c_.findParameter(trigger->get<std::string>()) : -1;
            if (t.trigger < 0)
                fail(*trigger, "\"trigger\" must name one of the declared triggers, got " +
                                   describeJson(*trigger) + nearParameter(*trigger, true));
            else if (!c_.triggers[size_t(t.trigger)])
                fail(*trigger, inQuotes(c_.parameters[size_t(t.trigger)]) +
                                   " is a bool; a transition on it goes in \"when\"");
        }
        if (auto when = value.find("when"); when != value.end()) {
            if (!when->is_array()) fail(*when, "\"when\" must be a list of {\"param\": name, \"is\": bool}");
            const Json& conditions = when->is_array() ? *when : kNoConditions;
            for (const Json& c : conditions) {
                auto param = c.is_object() ? c.find("param") : c.end();
                auto is = c.is_object() ? c.find("is") : c.end();
                int index =
                    param != c.end() && param->is_string() ? c_.findParameter(param->get<std::string>()) : -1;
                if (param != c.end() && param->is_string() && index < 0) {
                    fail(*param, "\"param\" must name one of the declared parameters, got " +
                                     describeJson(*param) + nearParameter(*param, false));
                    continue;
                }
                // With both keys found, a size of 2 proves that there is no third key, which does
                // the work of onlyKeys here.
                if (!c.is_object() || c.size() != 2 || index < 0 || is == c.end() || !is->is_boolean()) {
                    fail(c, "a condition is {\"param\": a declared parameter, \"is\": true or false}, got " +
                                describeJson(c));
                    continue;
                }
                // A trigger may be named here too. It is then only tested, not used up, since
                // Animator::LateUpdate clears just the one in t.trigger.
                t.when.push_back(AnimatorCondition{index, is->get<bool>()});
            }
        }
        // Counted in lengths of the state, so it may exceed 1: in a looping state of 0.5 s, 2.5 is
        // first reached after 1.25 s, and then again in the middle of each later cycle.
        if (auto exitTime = value.find("exitTime"); exitTime != value.end()) {
            std::string problem;
            auto e = readFloat(*exitTime, problem);
            if (e && *e > 0)
                t.exitTime = *e;
            else
                fail(*exitTime, "\"exitTime\" must be a number above 0 (1 is the end of the state), got " +
                                    describeJson(*exitTime));
        }
        // Checked only while ok holds, since a rejected "trigger" can leave nothing set and would
        // draw this second, misleading message. An empty "when" list counts as no condition.
        if (ok && t.trigger < 0 && t.when.empty() && !t.exitTime)
            fail(value,
                 "a transition needs a \"trigger\", a \"when\" or an \"exitTime\"; without one it "
                 "would be taken on every frame");
        if (!ok) return std::nullopt;
        return t;
    }

    void readEvents(const Json& list, const std::string& where, AnimatorState& state) {
        if (!list.is_array()) {
            error(list, where,
                  "\"events\" must be a list of {\"time\": seconds, \"call\": \"Type.Operation\"}");
            return;
        }
        if (list.size() > AnimatorController::kMaxEvents) {
            error(list, where, "more than " + std::to_string(AnimatorController::kMaxEvents) + " events");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (auto e = readEvent(list[i], where + " event " + std::to_string(i + 1)))
                state.events.push_back(*e);
    }

    std::optional<AnimatorEvent> readEvent(const Json& value, const std::string& where) {
        if (!value.is_object()) {
            error(value, where,
                  "expected {\"time\": seconds, \"call\": \"Type.Operation\"}, got " + describeJson(value));
            return std::nullopt;
        }
        onlyKeys(value, {"time", "call", "arg"}, where);
        AnimatorEvent e;
        std::string problem;
        auto time = value.find("time");
        std::optional<float> seconds = time == value.end() ? std::nullopt : readFloat(*time, problem);
        if (!seconds || *seconds < 0) {
            error(time == value.end() ? value : *time, where,
                  "\"time\" must be a number of seconds from 0 up");
            return std::nullopt;
        }
        // Nothing compares this with the state's length, and the animator's clock is not wrapped:
        // an event at 0.7 in a looping state of 0.5 s comes due at 0.7, 1.2 and 1.7.
        e.time = *seconds;

        auto call = value.find("call");
        if (call == value.end() || !call->is_string()) {
            error(call == value.end() ? value : *call, where, "\"call\" must be \"Type.Operation\"");
            return std::nullopt;
        }
        e.call = call->get<std::string>();
        // Resolving the name while loading makes a misspelt call a load error. At run time the
        // animator finds the component by e.type and calls e.operation on it; the text in e.call
        // serves its log line.
        auto named = findCall(e.call, problem);
        if (!named) {
            error(*call, where, "\"call\": " + problem);
            return std::nullopt;
        }
        e.type = named->type->id;
        e.operation = named->operation;
        auto arg = value.find("arg");
        // An operation without an argument refuses "arg" instead of ignoring it, and returns
        // before readArgument, leaving e.arg at its initial value.
        if (e.operation->arg == ArgKind::None) {
            if (arg != value.end()) {
                error(*arg, where, e.call + " takes no argument");
                return std::nullopt;
            }
            return e;
        }
        if (arg == value.end()) {
            error(value, where, e.call + " takes " + argKindName(e.operation->arg) + " in \"arg\"");
            return std::nullopt;
        }
        auto read = readArgument(e.operation->arg, *arg, problem);
        if (!read) {
            error(*arg, where, "\"arg\": " + problem);
            return std::nullopt;
        }
        e.arg = std::move(*read);
        return e;
    }

    const JsonDocument& doc_;
    ErrorList& errors_;
    AnimatorController c_;
    bool ok_ = true;
};

}  // namespace

// The result is empty exactly when this call reported a fault; errors already in the list from
// earlier calls do not count.
std::optional<AnimatorController> readAnimatorController(const JsonDocument& doc, std::string name,
                                                         std::string file, ErrorList& errors) {
    return ControllerReader(doc, errors).read(std::move(name), std::move(file));
}

}  // namespace pb
