#include "game/economy/iap_shop.h"

#include <spdlog/spdlog.h>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/stop_point.h"
#include "game/economy/coin_grant.h"
#include "game/economy/shop_manager.h"

namespace pb {

void IAPshop::describe(TypeBuilder<IAPshop>& t) {
    t.field("item1", &IAPshop::item1)
        .field("item2", &IAPshop::item2)
        .field("item3", &IAPshop::item3)
        .field("item4", &IAPshop::item4)
        .field("item5", &IAPshop::item5)
        .field("item6", &IAPshop::item6)
        .field("confirmation", &IAPshop::confirmation);
}

void IAPshop::Awake() {
    if (Store* store = world().service<Store>()) store->setListener(*this);
}

void IAPshop::Update() {
    if (confirmationLeft_ <= 0) return;
    confirmationLeft_ -= world().time().unscaledDeltaTime;
    if (confirmationLeft_ <= 0)
        if (Text* shown = confirmation.get()) shown->gameObject().SetActive(false);
}

void IAPshop::OnPurchaseComplete(const Product& product) {
    // Every field is compared, none stops the others: a product named by two fields pays for both.
    const std::string* items[] = {&item1, &item2, &item3, &item4, &item5, &item6};
    float coins = 0;
    bool known = false;
    for (size_t i = 0; i < std::size(items); ++i)
        if (product.id == *items[i]) {
            coins += kPackCoins[i];
            known = true;
        }
    // A product this game does not sell stays pending at the store rather than being taken for nothing.
    if (!known) return;
    const float before = shopManager::coins;
    if (grantPurchase(world(), product.transactionID, coins) != PurchaseGrant::Settled) return;
    stopPoint("purchase-saved");
    // A transaction told again is confirmed again, but paid nothing this time.
    if (Text* shown = confirmation.get(); shown && shopManager::coins > before) {
        shown->setText("+" + intText(int(coins)) + " coins");
        shown->gameObject().SetActive(true);
        confirmationLeft_ = kConfirmationSeconds;
    }
    if (Store* store = world().service<Store>()) store->ConfirmPendingPurchase(product);
}

void IAPshop::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    spdlog::info("Purchase of {} failed due to {}", product.id, purchaseFailureReasonName(reason));
}

}  // namespace pb
