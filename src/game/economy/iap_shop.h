#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/store.h"
#include "engine/ui/text.h"
#include "game/economy/store_identity.h"

namespace pb {

template <class T>
class TypeBuilder;

// Sells the six coin packs: the store's purchase buttons run the transaction and report here. A
// completed pack pays its coins once per transaction, saved at once with the transaction in the
// saved journal, and only then is the purchase confirmed to the store; a failed one is logged.
// A paid pack says so on `confirmation` ("+2000 coins"), shown for a few seconds.
class IAPshop : public Behaviour, public StoreListener {
public:
    static constexpr float kPackCoins[6] = {2000, 5000, 10000, 15000, 20000, 25000};
    static constexpr float kConfirmationSeconds = 3;

    Ref<Text> confirmation;

    void Awake() override;
    void Update() override;
    void OnPurchaseComplete(const Product& product) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

    static void describe(TypeBuilder<IAPshop>& t);

private:
    std::string item1 = appStoreIdentifier() + ".item1";
    std::string item2 = appStoreIdentifier() + ".item2";
    std::string item3 = appStoreIdentifier() + ".item3";
    std::string item4 = appStoreIdentifier() + ".item4";
    std::string item5 = appStoreIdentifier() + ".item5";
    std::string item6 = appStoreIdentifier() + ".item6";
    float confirmationLeft_ = 0;
};

}  // namespace pb
