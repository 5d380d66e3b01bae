#pragma once

#include <string>

namespace pb {

// Numbers as the game shows them: ints in decimal; floats in general format with at most seven
// significant digits, no trailing zeros, and exponent notation from 10,000,000 up or below 0.0001
// ("1E+07", "1.234568E+07", "1E-05").
std::string intText(int value);
std::string floatText(float value);

}  // namespace pb
