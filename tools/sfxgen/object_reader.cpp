/*
 * Gives checked access to a JSON object and reports problems with the path to the value at fault.
 * Reads by key pass through one lookup that also remembers the key, so that a final check can
 * refuse keys nobody asked for, such as misspelt ones. Failures end in a single function that
 * throws RecipeError, so callers can use a returned value without testing it.
 */
#include "object_reader.h"

#include <cmath>
#include <sstream>

namespace pb::sfx {

namespace {

// Enough of a wrong value to recognise it, without flooding the build log with a whole array.
std::string shortDump(const nlohmann::json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// Stream output drops trailing zeros, so a limit reads 0.1 where std::to_string would give
// 0.100000.
std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// An empty place stands for the top level and adds no dot: "tempo" there, but "layers[0].start"
// further down.
std::string childPlace(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string indexPlace(const std::string& place, std::size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

// Does not return. Callers rely on this and go on to use the value they have just checked.
void failAt(const std::string& place, const std::string& problem) {
    throw RecipeError((place.empty() ? std::string("top level") : place) + ": " + problem);
}

// Both limits are allowed values.
double readNumber(const nlohmann::json& value, const std::string& place, double min, double max) {
    if (!value.is_number()) failAt(place, "expected a number, found " + shortDump(value));
    double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        failAt(place, numberText(number) + " is outside " + numberText(min) + " to " + numberText(max));
    }
    return number;
}

// Keeps a pointer to the JSON value and not a copy, so the document must outlive the reader and
// those made from it.
ObjectReader::ObjectReader(const nlohmann::json& value, std::string place)
    : object_(&value), place_(std::move(place)) {
    if (!value.is_object()) failAt(place_, "expected an object, found " + shortDump(value));
}

const nlohmann::json& ObjectReader::value(std::string_view key) {
    auto found = object_->find(key);
    if (found == object_->end()) failAt(place_, "missing \"" + std::string(key) + "\"");
    // Recorded per reader: a nested object gets a reader with its own set and needs its own check
    // for unknown keys.
    read_.emplace(key);
    return *found;
}

double ObjectReader::number(std::string_view key, double min, double max) {
    return readNumber(value(key), placeOf(key), min, max);
}

// The fallback is returned as given, without a range check.
double ObjectReader::number(std::string_view key, double min, double max, double fallback) {
    return has(key) ? number(key, min, max) : fallback;
}

int ObjectReader::integer(std::string_view key, int min, int max, int fallback) {
    if (!has(key)) return fallback;
    const nlohmann::json& found = value(key);
    // Goes by how the number is written: 3 passes, while 3.0 is stored as floating point and
    // fails.
    if (!found.is_number_integer()) {
        failAt(placeOf(key), "expected a whole number, found " + shortDump(found));
    }
    // The range is checked on the double before the cast, so a huge number is reported and not cut
    // down to an int.
    return static_cast<int>(readNumber(found, placeOf(key), min, max));
}

std::string ObjectReader::text(std::string_view key) {
    const nlohmann::json& found = value(key);
    if (!found.is_string()) failAt(placeOf(key), "expected a string, found " + shortDump(found));
    return found.get<std::string>();
}

ObjectReader ObjectReader::object(std::string_view key) {
    return ObjectReader(value(key), placeOf(key));
}

std::vector<ObjectReader> ObjectReader::objects(std::string_view key, std::size_t min, std::size_t max) {
    const nlohmann::json& found = value(key);
    if (!found.is_array()) failAt(placeOf(key), "expected an array, found " + shortDump(found));
    if (found.size() < min || found.size() > max) {
        failAt(placeOf(key), "has " + std::to_string(found.size()) + " entries, expected " +
                                 std::to_string(min) + " to " + std::to_string(max));
    }
    std::vector<ObjectReader> readers;
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The index goes into the place, so an error names the entry, as in "layers[2]".
        readers.emplace_back(found[i], indexPlace(placeOf(key), i));
    }
    return readers;
}

// Call it after the last read, as a valid key not yet read would be reported as unknown. It looks
// at this object's own keys and does not descend into nested ones.
void ObjectReader::rejectUnknownKeys() const {
    for (const auto& [key, unused] : object_->items()) {
        if (!read_.contains(key)) failAt(place_, "unknown key \"" + key + "\"");
    }
}

}  // namespace pb::sfx
