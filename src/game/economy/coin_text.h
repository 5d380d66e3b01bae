#pragma once

#include <string>

namespace pb {

class Text;

// A coin amount as every coin label shows it: "$" and the amount in the game's float format
// ("$0", "$250.5", "$1.234568E+07").
std::string coinText(float coins);
// A price, which is a whole number of coins: "$250".
std::string priceText(int price);

// Shows a coin balance on a label. The shops show theirs every frame and the balance seldom moves,
// so the text is made again only when the balance, the label or what the label shows has changed.
class CoinLabel {
public:
    void show(Text* label, float coins);

private:
    const Text* label_ = nullptr;
    float coins_ = 0;
    std::string shown_;
};

}  // namespace pb
