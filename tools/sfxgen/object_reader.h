#pragma once

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace pb::sfx {

// "place: problem", where the place is the path to the value inside the recipe ("layers[1].freq.to").
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string childPlace(const std::string& place, std::string_view key);
std::string indexPlace(const std::string& place, std::size_t index);
[[noreturn]] void failAt(const std::string& place, const std::string& problem);

double readNumber(const nlohmann::json& value, const std::string& place, double min, double max);

// One JSON object of a recipe that knows where it sits, so every complaint names the place, and that
// refuses keys nobody asked for, so a misspelt key is an error instead of a silently used default.
class ObjectReader {
public:
    ObjectReader(const nlohmann::json& value, std::string place);

    const std::string& place() const { return place_; }
    std::string placeOf(std::string_view key) const { return childPlace(place_, key); }
    bool has(std::string_view key) const { return object_->contains(key); }

    // The value under a key that must be there.
    const nlohmann::json& value(std::string_view key);

    double number(std::string_view key, double min, double max);
    double number(std::string_view key, double min, double max, double fallback);
    int integer(std::string_view key, int min, int max, int fallback);
    std::string text(std::string_view key);
    ObjectReader object(std::string_view key);
    // A required array of `min` to `max` objects.
    std::vector<ObjectReader> objects(std::string_view key, std::size_t min, std::size_t max);

    template <typename Choice>
    using Options = std::initializer_list<std::pair<std::string_view, std::type_identity_t<Choice>>>;

    // One of the named options; call as choice<Type>(...).
    template <typename Choice>
    Choice choice(std::string_view key, Options<Choice> options) {
        std::string name = text(key);
        std::string known;
        for (const auto& [optionName, option] : options) {
            if (name == optionName) return option;
            known += (known.empty() ? "" : ", ") + std::string(optionName);
        }
        failAt(placeOf(key), "unknown value \"" + name + "\" (expected one of " + known + ")");
    }

    template <typename Choice>
    Choice choice(std::string_view key, Options<Choice> options, Choice fallback) {
        return has(key) ? choice<Choice>(key, options) : fallback;
    }

    // Call once every key has been read.
    void rejectUnknownKeys() const;

private:
    const nlohmann::json* object_;
    std::string place_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace pb::sfx
