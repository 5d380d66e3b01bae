#pragma once

#include <string>

namespace pb {

// A coin amount as every coin label shows it: "$" and the amount in the game's float format
// ("$0", "$250.5", "$1.234568E+07").
std::string coinText(float coins);
// A price, which is a whole number of coins: "$250".
std::string priceText(int price);

}  // namespace pb
