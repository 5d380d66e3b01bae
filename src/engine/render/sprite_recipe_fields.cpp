/*
 * Reads single fields of a JSON object into typed variables and reports what is wrong with them.
 * The readers share one contract: a missing key returns false silently, a bad value is reported
 * and returns false, and `out` is written only on success. A caller can therefore set its default
 * first and ignore the result. The return value alone does not tell a missing key from a bad one.
 */
#include "engine/render/sprite_recipe_fields.h"

#include <algorithm>

#include "engine/data/value_reader.h"

namespace pb {

// Reports every unknown key, not just the first, each with the list of accepted ones, so a
// misspelt optional field does not pass unnoticed.
void RecipeFields::checkKeys(const Json& object, std::initializer_list<std::string_view> known,
                             const std::string& label) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        error(value, label, "unknown key " + inQuotes(key) + " (known: " + list + ")");
    }
}

bool RecipeFields::isObject(const Json& value, const std::string& label, const char* what) {
    if (value.is_object()) return true;
    error(value, label, std::string("expected ") + what + ", got " + describeJson(value));
    return false;
}

namespace {

using Range = RecipeFields::Range;

// Writes `problem` only when it refuses. Zero fails Positive but passes NonNegative and Unit.
bool inRange(float x, Range range, std::string& problem) {
    switch (range) {
        case Range::Any:
            return true;
        case Range::Positive:
            if (x > 0) return true;
            problem = "must be above 0";
            return false;
        case Range::NonNegative:
            if (x >= 0) return true;
            problem = "may not be below 0";
            return false;
        case Range::Unit:
            if (x >= 0 && x <= 1) return true;
            problem = "must be from 0 to 1";
            return false;
    }
    return true;
}

}  // namespace

bool RecipeFields::number(const Json& object, const char* key, float& out, const std::string& label,
                          Range range) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    auto x = readFloat(*it, problem);
    // When readFloat fails, the range check is not run, so the message keeps the reader's own
    // reason.
    if (x && inRange(*x, range, problem)) {
        out = *x;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeFields::integer(const Json& object, const char* key, int& out, const std::string& label, int min,
                           int max) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    auto x = readInt(*it, problem);
    // Both limits are allowed: with 1 to 8, 8 passes and 9 is refused. The text set here is also
    // what makes the next test fail.
    if (x && (*x < min || *x > max))
        problem = "must be from " + std::to_string(min) + " to " + std::to_string(max);
    if (x && problem.empty()) {
        out = *x;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeFields::vector(const Json& object, const char* key, Vec2& out, const std::string& label,
                          Range range) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    auto v = readVec2(*it, problem);
    // Both components must pass; the check stops at the first that fails, so one message is given
    // per field.
    if (v && inRange(v->x, range, problem) && inRange(v->y, range, problem)) {
        out = *v;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeFields::numberOrPair(const Json& object, const char* key, Vec2& out, const std::string& label,
                                Range range) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    // A plain 2 becomes {2, 2}. Anything that is not a number goes to vector(), which also reports
    // wrong types.
    if (it->is_number()) {
        float x = 0;
        if (!number(object, key, x, label, range)) return false;
        out = {x, x};
        return true;
    }
    return vector(object, key, out, label, range);
}

bool RecipeFields::flag(const Json& object, const char* key, bool& out, const std::string& label) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    std::string problem;
    if (auto b = readBool(*it, problem)) {
        out = *b;
        return true;
    }
    error(*it, label, inQuotes(key) + ": " + problem);
    return false;
}

bool RecipeFields::text(const Json& object, const char* key, std::string& out, const std::string& label) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    // The type is tested first because get_ref needs a real string. An empty string is refused
    // like a wrong type.
    if (it->is_string() && !it->get_ref<const std::string&>().empty()) {
        out = it->get<std::string>();
        return true;
    }
    error(*it, label, inQuotes(key) + ": expected a name, got " + describeJson(*it));
    return false;
}

bool RecipeFields::names(const Json& object, const char* key, std::vector<std::string>& out,
                         const std::string& label) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    // An empty list passes and clears `out`. One entry that is not a string refuses the whole
    // list.
    bool ok =
        it->is_array() && std::all_of(it->begin(), it->end(), [](const Json& j) { return j.is_string(); });
    if (!ok) {
        error(*it, label, inQuotes(key) + ": expected a list of part names, got " + describeJson(*it));
        return false;
    }
    out = it->get<std::vector<std::string>>();
    return true;
}

}  // namespace pb
