#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/economy/coin_text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Shows the coin balance on a menu. The menus are where a game starts, before any shop has read the
// balance from the saved settings, so the first one shown reads it.
class coinBalance final : public Behaviour {
public:
    Ref<Text> coinsTXT;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<coinBalance>& t);

private:
    CoinLabel coinLabel_;
};

}  // namespace pb
