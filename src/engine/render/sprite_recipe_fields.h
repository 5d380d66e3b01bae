#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/json_reader.h"

namespace pb {

// The typed keys of a recipe file's objects. Each read leaves `out` alone when the key is missing
// and reports a value of the wrong kind or range, naming the key and the value's line.
class RecipeFields {
public:
    enum class Range { Any, Positive, NonNegative, Unit };

    RecipeFields(const JsonDocument& doc, ErrorList& errors) : doc_(doc), errors_(errors) {}

    static std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

    void error(const Json& at, const std::string& label, std::string message) {
        errors_.add(doc_.line(at), label, std::move(message));
    }
    int line(const Json& at) const { return doc_.line(at); }
    size_t errorCount() const { return errors_.size(); }

    void checkKeys(const Json& object, std::initializer_list<std::string_view> known,
                   const std::string& label);
    bool isObject(const Json& value, const std::string& label, const char* what);

    // True when the key was there and its value was good.
    bool number(const Json& object, const char* key, float& out, const std::string& label,
                Range range = Range::Any);
    bool integer(const Json& object, const char* key, int& out, const std::string& label, int min, int max);
    bool vector(const Json& object, const char* key, Vec2& out, const std::string& label,
                Range range = Range::Any);
    // A number for both axes or [x, y].
    bool numberOrPair(const Json& object, const char* key, Vec2& out, const std::string& label, Range range);
    bool flag(const Json& object, const char* key, bool& out, const std::string& label);
    bool text(const Json& object, const char* key, std::string& out, const std::string& label);
    bool names(const Json& object, const char* key, std::vector<std::string>& out, const std::string& label);

private:
    const JsonDocument& doc_;
    ErrorList& errors_;
};

}  // namespace pb
