#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pb {

using SettingsValue = std::variant<int, float>;
using SettingsValues = std::map<std::string, SettingsValue, std::less<>>;

// Limits on the saved text. The store refuses changes that would break them, so whatever it writes it
// can read back.
inline constexpr std::size_t kSettingsMaxFileBytes = 1024 * 1024;
inline constexpr std::size_t kSettingsMaxKeys = 10'000;
inline constexpr std::size_t kSettingsMaxKeyBytes = 256;
// The text around the entries: braces, the version and the two section names.
inline constexpr std::size_t kSettingsFrameBytes = 128;

// Why a key cannot be saved, or empty when it can.
std::string settingsKeyProblem(std::string_view key);

// The key quoted, in ASCII and cut short, for reports.
std::string settingsKeyText(std::string_view key);

// Upper bound of the bytes one entry with this key adds to the saved text, whatever its value and type.
// Only for keys without a problem.
std::size_t settingsEntryBytes(std::string_view key);

// {"version": 1, "ints": {...}, "floats": {...}}, one entry per line, keys sorted. Floats are written
// with enough digits to be read back bit for bit.
std::string formatSettings(const SettingsValues& values);

struct ParsedSettings {
    SettingsValues values;
    // What is wrong with the text, empty when it is valid; a damaged text yields no values at all.
    std::string problem;
};

// Checks the text against the layout and limits above. Damage is never partly accepted.
ParsedSettings parseSettings(std::string_view text);

}  // namespace pb
