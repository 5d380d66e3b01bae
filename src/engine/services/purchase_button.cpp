/*
 * Fills a product's labels once at start and passes a press on to the store, both through the
 * product id the store gives for `item`.
 */
#include "engine/services/purchase_button.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/store.h"
#include "engine/ui/text.h"

namespace pb {

void PurchaseButton::describe(TypeBuilder<PurchaseButton>& t) {
    t.field("item", &PurchaseButton::item)
        .field("titleLabel", &PurchaseButton::titleLabel)
        .field("priceLabel", &PurchaseButton::priceLabel)
        .operation("Buy", &PurchaseButton::Buy);
}

void PurchaseButton::Start() {
    const Store* store = world().service<Store>();
    // A missing store and an unknown product both end as null, so the price reads "not for sale"
    // and the title keeps its scene text.
    const Product* product = store ? store->product(store->productId(item)) : nullptr;
    if (Text* label = priceLabel.get()) label->setText(product ? product->price : "not for sale");
    if (Text* label = titleLabel.get(); label && product) label->setText(product->title);
}

void PurchaseButton::Buy() {
    if (Store* store = world().service<Store>()) store->Purchase(store->productId(item));
}

}  // namespace pb
