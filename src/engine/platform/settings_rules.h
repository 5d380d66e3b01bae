#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/settings_format.h"

namespace pb {

// What a saved key may hold: its type and the range of its meaning. The game gives one rule per key
// it saves (or per family of keys, by prefix); keys without a rule are held as they are.
struct SettingRule {
    enum class Type { Int, Float };
    std::string key;
    Type type = Type::Int;
    double min = 0;
    double max = 0;
    bool prefix = false;  // the rule is for every key that starts with `key`
};

class SettingsRules {
public:
    SettingsRules() = default;
    explicit SettingsRules(std::vector<SettingRule> rules) : rules_(std::move(rules)) {}

    const SettingRule* find(std::string_view key) const;
    // The value as the key's rule keeps it (a whole float for an int key becomes the int, an int for a
    // float key the float), or none with `problem` saying why it cannot be held.
    std::optional<SettingsValue> fit(std::string_view key, SettingsValue value, std::string& problem) const;

private:
    std::vector<SettingRule> rules_;
};

}  // namespace pb
