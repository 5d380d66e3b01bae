#include "engine/core/number_text.h"

#include <cmath>
#include <cstdio>

namespace pb {

std::string intText(int value) {
    return std::to_string(value);
}

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also for -0: the player never sees a signed zero
    // C's %G with precision 7 switches to exponent notation exactly where the game's format does
    // (exponent < -4 or >= 7) and writes at least two exponent digits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

}  // namespace pb
