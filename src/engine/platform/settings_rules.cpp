/*
 * Holds a value to the rule of its key. The first matching rule in list order gives the type and
 * the range, so an exact key must come before a prefix that also covers it; `fit` then converts
 * the value or puts the refusal in `problem`.
 */
#include "engine/platform/settings_rules.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

namespace pb {

const SettingRule* SettingsRules::find(std::string_view key) const {
    for (const SettingRule& rule : rules_)
        if (rule.prefix ? key.starts_with(rule.key) : key == rule.key) return &rule;
    return nullptr;
}

std::optional<SettingsValue> SettingsRules::fit(std::string_view key, SettingsValue value,
                                                std::string& problem) const {
    const SettingRule* rule = find(key);
    if (!rule) return value;
    const double number = std::visit([](auto v) { return static_cast<double>(v); }, value);
    const bool wantsInt = rule->type == SettingRule::Type::Int;
    if (wantsInt && std::holds_alternative<float>(value) && number != std::floor(number)) {
        problem = fmt::format("{} holds a whole number, not {}", settingsKeyText(key), number);
        return std::nullopt;
    }
    // Negated so that NaN, which fails both comparisons, is refused as well, and placed before the
    // casts below.
    if (!(number >= rule->min && number <= rule->max)) {
        problem =
            fmt::format("{} holds {} to {}, not {}", settingsKeyText(key), rule->min, rule->max, number);
        return std::nullopt;
    }
    if (wantsInt) return SettingsValue(static_cast<int>(number));
    return SettingsValue(static_cast<float>(number));
}

}  // namespace pb
