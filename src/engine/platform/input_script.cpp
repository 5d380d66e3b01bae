/*
 * Converts a run of player input between its text form, one JSON object a line, and the header and
 * events held in memory. Reading takes in the whole file under a byte limit, splits it into lines
 * and gives each parsed line a checker of its own that keeps the first thing wrong with it.
 * Problems are gathered while reading goes on, and a script is returned only when there are none.
 * Writing does the reverse a line at a time, and both directions take their input names from one
 * table.
 */
#include "engine/platform/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <tuple>

#include <spdlog/fmt/fmt.h>

#include "engine/data/json_reader.h"
#include "engine/platform/capped_file.h"

namespace pb {

namespace {

struct VerbName {
    std::string_view name;
    ScriptVerb verb;
};
// Reading, writing and the "expected one of" message all use this table, so a new verb needs an
// entry here as well as a case in both switches. Without the entry readEvent would not recognise
// it and verbName would return an empty name.
constexpr std::array<VerbName, 14> kVerbs{{
    {"press", ScriptVerb::Press},
    {"release", ScriptVerb::Release},
    {"pad", ScriptVerb::Pad},
    {"padRelease", ScriptVerb::PadRelease},
    {"touch", ScriptVerb::Touch},
    {"move", ScriptVerb::Move},
    {"lift", ScriptVerb::Lift},
    {"mouse", ScriptVerb::Mouse},
    {"stick", ScriptVerb::Stick},
    {"aimStick", ScriptVerb::AimStick},
    {"tap", ScriptVerb::Tap},
    {"mouseLeave", ScriptVerb::MouseLeave},
    {"releaseAll", ScriptVerb::ReleaseAll},
    {"end", ScriptVerb::End},
}};

std::string_view verbName(ScriptVerb verb) {
    for (const auto& v : kVerbs)
        if (v.verb == verb) return v.name;
    return {};
}

// Limits positions in both directions: 1.2 or -0.3, a little off the canvas, passes, while 2e6 is
// refused.
constexpr double kFarOff = 1e6;  // canvas widths

// The verbs that carry a "finger" field. Mouse is not among them: it has a position but no finger
// to read or write.
bool isPointerVerb(ScriptVerb v) {
    return v == ScriptVerb::Touch || v == ScriptVerb::Move || v == ScriptVerb::Lift;
}

// The shortest decimal that reads back as the same float, so a recorded stick stays legible.
double legibleFloat(float value) {
    // fmt prints the fewest digits that identify the float. For 0.1f the text is "0.1", which
    // parses to the double 0.1, where plain widening would give 0.10000000149011612.
    const std::string text = fmt::format("{}", value);
    double shortest = std::strtod(text.c_str(), nullptr);
    // The short form is used only if it narrows back to the very same float; otherwise the exact
    // widening is written.
    return float(shortest) == value ? shortest : double(value);
}

// Whole numbers without a ".0", as a hand-written script has them; -0 keeps its sign, which a
// stick's axis carries into the motion.
nlohmann::ordered_json number(double v) {
    // Below 1e15 a whole double is exact and fits int64_t, so 30.0 becomes 30 without loss.
    // Infinity fails the size test and NaN fails the first comparison, so neither reaches the
    // cast.
    if (v == std::trunc(v) && std::abs(v) < 1e15 && !(v == 0 && std::signbit(v))) return int64_t(v);
    return v;
}

// Checks one line's object, member by member, saying what was wrong with the first bad one.
class LineReader {
public:
    // Both arguments are kept by reference and must outlive the reader. The problem string has to
    // start empty, since emptiness is what ok() tests.
    LineReader(const Json& object, std::string* problem) : object_(object), problem_(*problem) {}

    bool ok() const { return problem_.empty(); }
    void fail(std::string message) {
        // Later failures are dropped, so the readers can carry on after a bad member without
        // hiding the first cause.
        if (ok()) problem_ = std::move(message);
    }
    const Json* find(std::string_view key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // Returns nothing both for a missing member and for a bad one, but only the bad one records a
    // problem. A caller that must tell them apart also asks find().
    std::optional<uint64_t> frame(std::string_view key) {
        const Json* v = find(key);
        if (!v) return std::nullopt;
        // The JSON library keeps non-negative integers as unsigned, so -1 and 3.0 are both refused
        // here.
        if (!v->is_number_unsigned()) {
            fail("\"" + std::string(key) + "\" must be a frame number (0 or more), not " + describeJson(*v));
            return std::nullopt;
        }
        return v->get<uint64_t>();
    }
    std::optional<std::string> text(std::string_view key) {
        const Json* v = find(key);
        if (!v) return std::nullopt;
        if (!v->is_string()) {
            fail("\"" + std::string(key) + "\" must be a string, not " + describeJson(*v));
            return std::nullopt;
        }
        return v->get<std::string>();
    }
    // Two finite numbers, each within [low, high].
    std::optional<std::array<double, 2>> pair(std::string_view key, double low, double high) {
        const Json* v = find(key);
        if (!v) return std::nullopt;
        // The array and size tests come first because the indexing after them relies on both.
        bool numbers = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
        std::array<double, 2> out{};
        if (numbers) out = {(*v)[0].get<double>(), (*v)[1].get<double>()};
        if (!numbers || !std::isfinite(out[0]) || !std::isfinite(out[1]) || out[0] < low || out[0] > high ||
            out[1] < low || out[1] > high) {
            fail("\"" + std::string(key) + "\" must be two numbers in [" + number(low).dump() + ", " +
                 number(high).dump() + "], not " + v->dump());
            return std::nullopt;
        }
        return out;
    }
    // Turns a misspelt optional field into an error; otherwise "fingr" would be ignored and the
    // event would quietly use finger 0.
    void allowOnly(const std::vector<std::string_view>& keys) {
        for (const auto& [key, value] : object_.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail("unknown field \"" + key + "\"");
    }

private:
    const Json& object_;
    std::string& problem_;
};

void readHeader(LineReader& r, ScriptHeader& header) {
    r.allowOnly({"version", "seed", "scene", "content", "screen", "ads", "store"});
    header.version = r.text("version").value_or("");
    if (const Json* seed = r.find("seed")) {
        if (seed->is_number_unsigned())
            header.seed = seed->get<uint64_t>();
        else
            r.fail("\"seed\" must be a whole number (0 or more), not " + describeJson(*seed));
    }
    header.scene = r.text("scene").value_or("");
    header.content = r.text("content").value_or("");
    // Each side must be at least 1, so a screen that was read never has a zero or negative size.
    if (auto screen = r.pair("screen", 1, 1e5))
        header.screen = Vec2{float((*screen)[0]), float((*screen)[1])};
    // The condition stores the parsed outcome in the header and tests it in one go. A missing
    // "ads" leaves the field unset without complaint; an unknown name leaves it unset and fails
    // the line.
    if (auto ads = r.text("ads"); ads && !(header.ads = parseAdvertOutcome(*ads)))
        r.fail("\"ads\" must be complete, skip, fail-load, fail-show, off or player, not \"" + *ads + "\"");
    if (auto store = r.text("store"); store && !(header.store = parsePurchaseOutcome(*store)))
        r.fail("\"store\" must be complete, cancel, fail or player, not \"" + *store + "\"");
}

// Takes a key name or a bare scancode, the form scriptLine falls back to for a key that has no
// name.
void readKey(LineReader& r, const Json& value, ScriptEvent& e) {
    if (value.is_string()) {
        e.key = InputState::keyCode(value.get<std::string>());
        if (e.key < 0) r.fail("unknown key \"" + value.get<std::string>() + "\"");
    } else if (value.is_number_unsigned() && value.get<uint64_t>() < InputState::kKeyCount) {
        e.key = int(value.get<uint64_t>());
    } else {
        r.fail("a key is a name such as \"W\" or \"Escape\", not " + describeJson(value));
    }
}

void readPad(LineReader& r, const Json& value, ScriptEvent& e) {
    // A value that is not a string is treated like an unknown name, so both end in the same
    // message.
    auto button = value.is_string() ? padButtonFromName(value.get<std::string>()) : std::nullopt;
    if (button)
        e.pad = *button;
    else
        r.fail("unknown gamepad button " + describeJson(value) + " (a, b, x, y, leftshoulder, ...)");
}

void readFinger(LineReader& r, ScriptEvent& e) {
    const Json* finger = r.find("finger");
    if (!finger) return;
    if (finger->is_string() && finger->get<std::string>() == "mouse")
        e.finger = kMousePointer;
    else if (finger->is_number_unsigned() && finger->get<uint64_t>() <= uint64_t(INT64_MAX))
        e.finger = int64_t(finger->get<uint64_t>());
    else
        r.fail("\"finger\" must be a finger number (0 or more) or \"mouse\", not " + describeJson(*finger));
}

// Finds the line's one verb, then checks the fields that verb allows, its value and its optional
// extras. On failure the event may be half filled, so the caller must look at ok() before keeping
// it.
void readEvent(LineReader& r, uint64_t frame, ScriptEvent& e) {
    e.frame = frame;
    const VerbName* found = nullptr;
    for (const auto& v : kVerbs) {
        if (!r.find(v.name)) continue;
        if (found)
            return r.fail("one input a line: both \"" + std::string(found->name) + "\" and \"" +
                          std::string(v.name) + "\" are given");
        found = &v;
    }
    if (!found) {
        std::string verbs;
        for (const auto& v : kVerbs) verbs += (verbs.empty() ? "" : ", ") + std::string(v.name);
        return r.fail("no input on this line: expected one of " + verbs);
    }
    e.verb = found->verb;
    // Cannot be null: found is set only after find() succeeded for this name.
    const Json& value = *r.find(found->name);
    // The verbs that put something down may also name the frame on which it is let go.
    bool hasUp = e.verb == ScriptVerb::Press || e.verb == ScriptVerb::Pad || e.verb == ScriptVerb::Touch;
    bool hasFinger = isPointerVerb(e.verb);
    std::vector<std::string_view> allowed{"frame", found->name};
    if (hasUp) allowed.push_back("up");
    if (hasFinger) allowed.push_back("finger");
    r.allowOnly(allowed);
    switch (e.verb) {
        case ScriptVerb::Press:
        case ScriptVerb::Release:
            readKey(r, value, e);
            break;
        case ScriptVerb::Pad:
        case ScriptVerb::PadRelease:
            readPad(r, value, e);
            break;
        case ScriptVerb::Touch:
        case ScriptVerb::Move:
        case ScriptVerb::Lift:
        case ScriptVerb::Mouse:
        case ScriptVerb::Stick:
        case ScriptVerb::AimStick: {
            // A mouse dragged out of the window goes on reporting where it is, far off the canvas.
            double bound = e.verb == ScriptVerb::Stick || e.verb == ScriptVerb::AimStick ? 1 : kFarOff;
            if (auto at = r.pair(found->name, -bound, bound))
                std::tie(e.x, e.y) = std::pair((*at)[0], (*at)[1]);
            break;
        }
        case ScriptVerb::Tap:
            if (value.is_string() && !value.get<std::string>().empty())
                e.object = value.get<std::string>();
            else
                r.fail("\"tap\" must name a UI object, not " + describeJson(value));
            break;
        case ScriptVerb::MouseLeave:
        case ScriptVerb::ReleaseAll:
        case ScriptVerb::End:
            // Compared as a JSON boolean, so 1 and "true" are refused as well as false.
            if (value != true) r.fail("\"" + std::string(found->name) + "\" takes the value true");
            break;
    }
    if (hasFinger) readFinger(r, e);
    if (hasUp) {
        e.up = r.frame("up");
        // The same frame is allowed: with "frame" 60, an "up" of 60 passes and 59 fails.
        if (e.up && *e.up < frame)
            r.fail("\"up\" is frame " + std::to_string(*e.up) + ", before the input's own frame " +
                   std::to_string(frame));
    }
}

}  // namespace

std::optional<InputScript> readInputScript(const std::filesystem::path& path, ContentErrors& errors) {
    InputScript script{path.string(), {}, {}};
    ErrorList list(script.file);
    const CappedRead read = readCappedFile(path, kMaxInputScriptBytes);
    std::string refusal;
    if (read.status == CappedReadStatus::Missing || read.status == CappedReadStatus::Failed)
        refusal = "cannot read the script: " + std::string(std::strerror(read.error));
    else if (read.status == CappedReadStatus::NotAFile)
        refusal = "the script must be a regular file (not a FIFO, a device or a folder)";
    else if (read.text.size() > kMaxInputScriptBytes)
        refusal = "the script is larger than the limit of " + std::to_string(kMaxInputScriptBytes) + " bytes";
    if (!refusal.empty()) {
        list.add(0, {}, refusal);
        append(errors, list.take());
        return std::nullopt;
    }
    std::istringstream in(read.text);
    bool header = false;
    uint64_t lastFrame = 0;
    int lineNo = 0;
    std::string text;
    while (std::getline(in, text)) {
        // Blank lines are counted before being skipped, so reported numbers match what an editor
        // shows.
        ++lineNo;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The parser sees one line at a time, so its errors are collected apart and added again
        // with the file's line number, keeping their column.
        ErrorList parsed(script.file);
        auto document = parseJson(text, JsonLimits{}, parsed);
        if (!document) {
            for (const ContentError& e : parsed.errors()) list.add(lineNo, {}, e.message, e.column);
            // A broken first line still counts as the header; otherwise the first input after it
            // would be reported as a misplaced one.
            header = true;
            continue;
        }
        const Json& object = document->root();
        if (!object.is_object()) {
            list.add(lineNo, {}, "each line must be one JSON object, not " + describeJson(object));
            header = true;
            continue;
        }
        std::string problem;
        LineReader r(object, &problem);
        std::optional<uint64_t> frame = r.frame("frame");
        if (!header) {
            header = true;
            if (r.find("frame"))
                r.fail("the first line must be the header (version, seed, scene, content), not an input");
            else
                readHeader(r, script.header);
        } else if (!r.find("frame")) {
            // Only a missing "frame" lands here. A malformed one has already failed in r.frame()
            // and skips both branches, to be reported below.
            r.fail("the input has no \"frame\"");
        } else if (frame) {
            if (*frame < lastFrame)
                r.fail("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(lastFrame) +
                       ": frames must not go backwards");
            ScriptEvent event;
            event.line = lineNo;
            readEvent(r, *frame, event);
            // Taking the maximum keeps a backward line from lowering the mark: after frames 10 and
            // 5, a 7 is still measured against 10 and reported too.
            lastFrame = std::max(lastFrame, *frame);
            if (r.ok()) script.events.push_back(std::move(event));
        }
        if (!problem.empty()) list.add(lineNo, {}, problem);
    }
    if (!header)
        list.add(1, {}, "the script is empty: it needs a header line and then the inputs");
    else if (list.size() == 0 && script.events.empty())
        list.add(lineNo, {}, "the script has a header but no inputs");
    // One problem anywhere discards the whole script, including the events that were read well.
    if (list.size() > 0) {
        append(errors, list.take());
        return std::nullopt;
    }
    return script;
}

// The ordered JSON type keeps members in the order they are set here. Version, scene and content
// are written even when empty, which reads back the same as leaving them out; the optional fields
// appear only when set.
std::string scriptLine(const ScriptHeader& header) {
    nlohmann::ordered_json j;
    j["version"] = header.version;
    if (header.seed) j["seed"] = *header.seed;
    j["scene"] = header.scene;
    j["content"] = header.content;
    if (header.screen) j["screen"] = {number(header.screen->x), number(header.screen->y)};
    if (header.ads) j["ads"] = outcomeName(*header.ads);
    if (header.store) j["store"] = outcomeName(*header.store);
    return j.dump();
}

// Writes the form readEvent accepts. The event's own line number is left out, since it is only its
// place in the file it came from.
std::string scriptLine(const ScriptEvent& e) {
    nlohmann::ordered_json j;
    j["frame"] = e.frame;
    std::string verb(verbName(e.verb));
    switch (e.verb) {
        case ScriptVerb::Press:
        case ScriptVerb::Release: {
            std::string name = InputState::keyName(e.key);
            j[verb] = name.empty() ? nlohmann::ordered_json(e.key) : nlohmann::ordered_json(name);
            break;
        }
        case ScriptVerb::Pad:
        case ScriptVerb::PadRelease:
            j[verb] = std::string(padButtonName(e.pad));
            break;
        case ScriptVerb::Touch:
        case ScriptVerb::Move:
        case ScriptVerb::Lift:
        case ScriptVerb::Mouse:
            j[verb] = {number(e.x), number(e.y)};
            break;
        case ScriptVerb::Stick:
        case ScriptVerb::AimStick:
            // Axes are narrowed to float first, so a recorded stick value comes out as its short
            // decimal; the positions above keep their full double.
            j[verb] = {number(legibleFloat(float(e.x))), number(legibleFloat(float(e.y)))};
            break;
        case ScriptVerb::Tap:
            j[verb] = e.object;
            break;
        case ScriptVerb::MouseLeave:
        case ScriptVerb::ReleaseAll:
        case ScriptVerb::End:
            j[verb] = true;
            break;
    }
    // Finger 0 is what reading assumes when the field is absent, so it is not written.
    if (isPointerVerb(e.verb) && e.finger != 0)
        j["finger"] =
            e.finger == kMousePointer ? nlohmann::ordered_json("mouse") : nlohmann::ordered_json(e.finger);
    if (e.up) j["up"] = *e.up;
    return j.dump();
}

}  // namespace pb
