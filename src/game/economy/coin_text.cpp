#include "game/economy/coin_text.h"

#include "engine/core/number_text.h"

namespace pb {

std::string coinText(float coins) {
    return "$" + floatText(coins);
}

std::string priceText(int price) {
    return "$" + intText(price);
}

}  // namespace pb
