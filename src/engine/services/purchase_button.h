#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Text;

// The store's ready-made purchase button: `Buy` (bound to the button) opens the store's sheet for one
// of the app's products, named by its item ("item3"); the store reports the outcome to its listener.
// The labels, when set, show the product's title and price as the store's catalogue gives them.
class PurchaseButton : public Behaviour {
public:
    std::string item;
    Ref<Text> titleLabel;
    Ref<Text> priceLabel;

    void Start() override;
    void Buy();

    static void describe(TypeBuilder<PurchaseButton>& t);
};

}  // namespace pb
