/*
 * Formats coin amounts and prices, and rewrites a balance label only when something differs from
 * the last time.
 */
#include "game/economy/coin_text.h"

#include "engine/core/number_text.h"
#include "engine/ui/text.h"

namespace pb {

std::string coinText(float coins) {
    return "$" + floatText(coins);
}

std::string priceText(int price) {
    return "$" + intText(price);
}

void CoinLabel::show(Text* label, float coins) {
    // The label's present text is compared too, so a text overwritten elsewhere is replaced even
    // while the balance stands still.
    if (!label || (label == label_ && coins == coins_ && label->text == shown_)) return;
    label->setText(coinText(coins));
    label_ = label;
    coins_ = coins;
    shown_ = label->text;
}

}  // namespace pb
