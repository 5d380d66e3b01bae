#pragma once

#include <string>
#include <string_view>

namespace pb {

class Behaviour;

// A product of the store, as its reports carry it. A purchased one names the transaction that
// bought it: the store may report the same transaction more than once (after a crash), so the
// game grants by transaction.
struct Product {
    std::string id;
    std::string title;
    std::string price;  // as the store shows it, currency included
    std::string transactionID;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// The reason's name, as logs show it: "UserCancelled".
const char* purchaseFailureReasonName(PurchaseFailureReason reason);

// What a store tells the game, on the main thread at the start of a frame.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnPurchaseComplete(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// An in-app purchase service, a World service: `world.service<Store>()`.
//
// A completed purchase stays pending at the store until the game confirms it, and the game confirms
// only once the purchase is granted and the grant saved: a purchase whose grant was lost (the game
// killed in between) is reported again to the next listener, in this run or the next.
class Store {
public:
    virtual ~Store() = default;

    // The component (a StoreListener) that takes the reports from now on; pending purchases are
    // reported to it again at once.
    virtual void setListener(Behaviour& listener) = 0;
    // Opens the store's purchase sheet for the product.
    virtual void Purchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
    // The full identifier of one of the app's products: the app's store identifier, ".", `item`.
    virtual std::string productId(std::string_view item) const = 0;
    // A product of the catalogue, or null.
    virtual const Product* product(const std::string& id) const = 0;
};

}  // namespace pb
