#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class shopManager;

// Once in a player's life, the first time the coins reach the price of the cheapest ally in
// `shop`, shows `bubble` (a pointer to the Allies button) for `seconds`; that it was shown is saved
// ("hintAllies"), so it never comes again. Opening the shop's `panel` answers it: the bubble goes.
class alliesHint final : public Behaviour {
public:
    static constexpr const char* kShownKey = "hintAllies";

    Ref<shopManager> shop;
    Ref<GameObject> bubble;
    Ref<GameObject> panel;
    float seconds = 5;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<alliesHint>& t);

private:
    bool done_ = false;
    double hideAt_ = -1;  // game time; below 0 while not shown
};

}  // namespace pb
