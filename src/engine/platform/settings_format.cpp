#include "engine/platform/settings_format.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/json_reader.h"
#include "engine/data/text_excerpt.h"

namespace pb {
namespace {

// The root object, its sections and at most a list given where a number belongs: anything deeper is
// damage, refused before any of it is walked.
constexpr JsonLimits kLimits{.maxBytes = kSettingsMaxFileBytes, .maxDepth = 3};

constexpr int kVersion = 1;
constexpr int kIndent = 2;
// Longest number text the writer produces: "-2147483648" for an int, "-1.1754943508222875e-38" for a
// float widened to double.
constexpr std::size_t kValueBytes = 24;
// Indent, the key's quotes, ": ", and ",\n".
constexpr std::size_t kEntryLayoutBytes = 2 * kIndent + 2 + 2 + 2;

// A value as it appears in the file, cut short, for problem reports; a list or an object is named,
// not printed.
std::string shortText(const Json& value) {
    if (value.is_structured()) return describeJson(value);
    return textExcerpt(value.dump(-1, ' ', true));
}

// An upper bound of the key's length in the saved text: a quote or backslash takes a two-byte escape, a
// control character at most six ("\u001f"), and everything else is written as it is.
std::size_t escapedBytes(std::string_view key) {
    std::size_t bytes = 0;
    for (const char c : key)
        bytes += (c == '"' || c == '\\') ? 2 : static_cast<unsigned char>(c) < 0x20 ? 6 : 1;
    return bytes;
}

std::string keyLengthProblem(std::string_view key) {
    if (key.size() <= kSettingsMaxKeyBytes) return {};
    return "key " + settingsKeyText(key) + " is " + std::to_string(key.size()) +
           " bytes long, over the limit of " + std::to_string(kSettingsMaxKeyBytes);
}

std::string readInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return "is out of the int range";
        }
        out = static_cast<int>(value.get<std::uint64_t>());
        return {};
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return "is out of the int range";
        }
        out = static_cast<int>(number);
        return {};
    }
    return "is not an int";
}

std::string readFloat(const Json& value, float& out) {
    if (!value.is_number()) return "is not a number";
    const auto number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return "is out of the float range";
    }
    out = static_cast<float>(number);
    return {};
}

class Reader {
public:
    std::string readDocument(const Json& doc) {
        if (!doc.is_object()) return "the top level is " + std::string(doc.type_name()) + ", not an object";
        for (const char* member : {"version", "ints", "floats"}) {
            if (!doc.contains(member)) return std::string("no \"") + member + "\" member";
        }
        for (const auto& [name, value] : doc.items()) {
            if (name != "version" && name != "ints" && name != "floats") {
                return "unexpected member " + settingsKeyText(name);
            }
        }
        const Json& version = doc.at("version");
        if (!version.is_number_integer() || version.get<std::int64_t>() != kVersion) {
            return "version " + shortText(version) + ", this game reads version " + std::to_string(kVersion);
        }
        if (std::string problem = readSection(doc.at("ints"), "ints", readInt); !problem.empty())
            return problem;
        return readSection(doc.at("floats"), "floats", readFloat);
    }

    SettingsValues values;

private:
    template <typename T>
    std::string readSection(const Json& section, const char* name,
                            std::string (*readValue)(const Json&, T&)) {
        const std::string where = std::string("\"") + name + "\"";
        if (!section.is_object())
            return where + " is " + std::string(section.type_name()) + ", not an object";
        for (const auto& [key, value] : section.items()) {
            // The parser has already checked that the key is UTF-8.
            if (std::string problem = keyLengthProblem(key); !problem.empty()) return where + ": " + problem;
            T number{};
            if (std::string problem = readValue(value, number); !problem.empty()) {
                return where + " -> " + settingsKeyText(key) + ": " + shortText(value) + " " + problem;
            }
            if (!values.emplace(key, number).second) {
                return "key " + settingsKeyText(key) + " is both an int and a float";
            }
            if (values.size() > kSettingsMaxKeys)
                return "more than " + std::to_string(kSettingsMaxKeys) + " keys";
            entryBytes_ += settingsEntryBytes(key);
            if (kSettingsFrameBytes + entryBytes_ > kSettingsMaxFileBytes) {
                return "more entries than fit in " + std::to_string(kSettingsMaxFileBytes) + " bytes";
            }
        }
        return {};
    }

    std::size_t entryBytes_ = 0;
};

}  // namespace

std::string settingsKeyText(std::string_view key) {
    return textExcerpt(Json(std::string(key)).dump(-1, ' ', true, Json::error_handler_t::replace));
}

std::string settingsKeyProblem(std::string_view key) {
    if (std::string problem = keyLengthProblem(key); !problem.empty()) return problem;
    try {
        (void)Json(std::string(key)).dump();
    } catch (const Json::type_error&) {
        return "key " + settingsKeyText(key) + " is not valid UTF-8";
    }
    return {};
}

std::size_t settingsEntryBytes(std::string_view key) {
    return escapedBytes(key) + kEntryLayoutBytes + kValueBytes;
}

std::string formatSettings(const SettingsValues& values) {
    using OrderedJson = nlohmann::ordered_json;
    OrderedJson doc = {
        {"version", kVersion}, {"ints", OrderedJson::object()}, {"floats", OrderedJson::object()}};
    // The keys arrive sorted and unique, so they are appended directly: the ordered map's own insert
    // searches linearly for a duplicate, which would make a save quadratic in the number of keys.
    auto& ints = doc["ints"].get_ref<OrderedJson::object_t&>();
    auto& floats = doc["floats"].get_ref<OrderedJson::object_t&>();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            ints.emplace_back(key, *number);
        } else {
            // Widening to double is exact, and the double is written with enough digits to be read back
            // exactly, so the float survives bit for bit.
            floats.emplace_back(key, static_cast<double>(std::get<float>(value)));
        }
    }
    return doc.dump(kIndent) + "\n";
}

ParsedSettings parseSettings(std::string_view text) {
    ParsedSettings parsed;
    if (text.size() > kSettingsMaxFileBytes) {
        parsed.problem = "larger than the limit of " + std::to_string(kSettingsMaxFileBytes) + " bytes";
        return parsed;
    }
    ErrorList errors("settings");
    const std::optional<JsonDocument> doc = parseJson(text, kLimits, errors);
    if (!doc) {
        parsed.problem = "not valid JSON";
        if (errors.size() > 0) {
            const ContentError& error = errors.errors().front();
            parsed.problem += " at line " + std::to_string(error.line) + ", column " +
                              std::to_string(error.column) + ": " + error.message;
        }
        return parsed;
    }
    Reader reader;
    parsed.problem = reader.readDocument(doc->root());
    if (parsed.problem.empty()) parsed.values = std::move(reader.values);
    return parsed;
}

}  // namespace pb
