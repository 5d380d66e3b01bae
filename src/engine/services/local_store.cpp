/*
 * Sells the products of a catalogue through an on-screen sheet and keeps each bought purchase in a
 * file until the game confirms it. `Purchase` either queues a failure or opens the sheet; the
 * sheet's buttons, or the set outcome once its time is up, end in `buy`, `cancel` or a declined
 * payment. `buy` numbers the purchase, adds it to `pending_`, saves, and only then queues the
 * report. Reports wait in `reports_` until `startOfFrame` delivers them, so no listener is called
 * from inside `Purchase` or a button press. `loadPending` restores the list and the transaction
 * count at construction, and `setListener` reports what is still pending.
 */
#include "engine/services/local_store.h"

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/platform/capped_file.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/transaction_id.h"
#include "engine/services/modal_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/player_notices.h"

namespace pb {

namespace fs = std::filesystem;

// There is no default case, so a compiler that checks enum switches can point out a new reason
// left without a name. A value outside the enumerators ends at the last return, as `Unknown` does.
const char* purchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// Returns the parsed file, or nothing with the cause in `problem`. On success `problem` is left
// untouched, so callers pass it in empty and may take a non-empty one as failure.
std::optional<nlohmann::json> readJson(const fs::path& file, std::string& problem) {
    CappedRead read = readCappedFile(file, kMaxFileBytes);
    switch (read.status) {
        case CappedReadStatus::Missing:
        case CappedReadStatus::Failed:
            problem = std::string("cannot read: ") + std::strerror(read.error);
            return std::nullopt;
        case CappedReadStatus::NotAFile:
            problem = "not a regular file";
            return std::nullopt;
        case CappedReadStatus::Read:
            break;
    }
    // Checked before parsing, so a text over the limit is refused as too large and not reported as
    // broken JSON.
    if (read.text.size() > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(read.text);
    } catch (const nlohmann::json::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

// The pointer leads into `object` itself and lives only as long as that value stays unchanged;
// callers copy the string if they keep it. A missing key and a value of another type both give
// null.
const std::string* stringAt(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

// All or nothing: one bad entry empties the list, so a catalogue with a problem never offers part
// of its products. If the second entry lacks its price, the result is no products and a problem
// starting "products[1]".
LocalStore::Catalogue LocalStore::readCatalogue(const fs::path& file, const std::string& appId) {
    Catalogue catalogue;
    std::optional<nlohmann::json> json = readJson(file, catalogue.problem);
    if (!json) return catalogue;
    // `find` is compared with `end()` of the same value, and a root that is no object is refused
    // before its iterator is looked at.
    auto list = json->is_object() ? json->find("products") : json->end();
    if (!json->is_object() || list == json->end() || !list->is_array()) {
        catalogue.problem = "expected {\"products\": [...]}";
        return catalogue;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& p = (*list)[i];
        // Each lookup depends on the one before, so a non-null `price` proves that all three
        // strings are there. An empty title or price is accepted, an empty item is not.
        const std::string *item = p.is_object() ? stringAt(p, "item") : nullptr,
                          *title = item ? stringAt(p, "title") : nullptr,
                          *price = title ? stringAt(p, "price") : nullptr;
        if (!price || item->empty()) {
            catalogue.problem =
                "products[" + std::to_string(i) + "]: needs the strings \"item\", \"title\" and \"price\"";
            catalogue.products.clear();
            return catalogue;
        }
        // The id must be built just as `productId` builds it, or a purchase would not find its
        // product: app "demo" and item "item3" give "demo.item3".
        catalogue.products.push_back({appId + "." + *item, *title, *price, {}});
    }
    return catalogue;
}

LocalStore::LocalStore(World& world, std::string appId, std::vector<Product> products, fs::path dataFolder,
                       PurchaseOutcome outcome)
    : world_(world),
      appId_(std::move(appId)),
      products_(std::move(products)),
      dataFolder_(std::move(dataFolder)),
      outcome_(outcome) {
    // Loaded before the store is provided to the world, so whoever finds the service sees the
    // pending purchases and a transaction count already above them. It needs `products_` for
    // titles and prices.
    loadPending();
    world_.addSystem(this);
    world_.provide<Store>(this);
}

LocalStore::~LocalStore() {
    // Another store may have been provided since; only this one's own registration is withdrawn.
    if (world_.service<Store>() == this) world_.provide<Store>(nullptr);
    world_.removeSystem(this);
}

const Product* LocalStore::find(const std::string& id) const {
    for (const Product& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

// Each call queues all pending purchases again for the new listener, so a listener must cope with
// a transaction it has already seen. The product is copied into each report because `pending_` may
// change before delivery.
void LocalStore::setListener(Behaviour& listener) {
    listener_.reset(&listener);
    for (const Product& p : pending_)
        reports_.add<StoreListener>(listener, now(), [p](StoreListener& l) { l.OnPurchaseComplete(p); });
}

// The checks go from the product to the store's state: unknown id, selling stopped, a sheet
// already open, the same product still unconfirmed. An unknown product is reported with its id
// alone. Another product may be bought while one is pending, but only one sheet is up at a time.
void LocalStore::Purchase(const std::string& productId) {
    const Product* product = find(productId);
    if (!product) return failed({productId, {}, {}, {}}, PurchaseFailureReason::ProductUnavailable);
    if (!selling_) return failed(*product, PurchaseFailureReason::PurchasingUnavailable);
    if (sheet_) return failed(*product, PurchaseFailureReason::ExistingPurchasePending);
    for (const Product& p : pending_)
        if (p.id == productId) return failed(*product, PurchaseFailureReason::ExistingPurchasePending);
    openSheet(*product);
}

void LocalStore::openSheet(const Product& product) {
    namespace w = modal_widgets;
    GameObject& screen = w::screen(world_, "storeSheet", {0, 0, 0, 0.6f});
    GameObject& card = w::card(screen, "storeSheetCard", {0, -190}, {1100, 640}, {0.96f, 0.96f, 0.98f, 1});
    w::label(card, "storeSheetStore", {0, 250}, {1000, 50}, "Test store", 28, {0.35f, 0.38f, 0.45f, 1}, true);
    w::label(card, "storeSheetTitle", {0, 160}, {1000, 90}, product.title, 54, {0.08f, 0.1f, 0.16f, 1}, true);
    w::label(card, "storeSheetProduct", {0, 90}, {1000, 44}, product.id, 24, {0.4f, 0.43f, 0.5f, 1});
    w::label(card, "storeSheetPrice", {0, -10}, {1000, 110}, product.price, 84, {0.1f, 0.45f, 0.25f, 1},
             true);
    w::button(card, "storeBuy", {200, -200}, {380, 120}, "Buy  Return", "Return", {0.13f, 0.6f, 0.3f, 1},
              [this] { buy(); });
    w::button(card, "storeCancel", {-200, -200}, {380, 120}, "Cancel  Esc", "Escape",
              {0.45f, 0.48f, 0.56f, 1}, [this] { cancel(); });
    // Set last, once the widgets exist; from here on `sheet_` marks a purchase in progress and its
    // clock starts at zero.
    sheet_ = Sheet{product, 0, Ref<GameObject>(screen)};
}

// Needs an open sheet, as `sheet_` is read unchecked. The screen itself may already be gone, which
// is why it is tested.
void LocalStore::closeSheet() {
    if (GameObject* screen = sheet_->screen.get()) {
        screen->SetActive(false);
        world_.Destroy(screen);
    }
    sheet_.reset();
}

void LocalStore::buy() {
    if (!sheet_) return;
    // Copied out first, because `closeSheet` destroys the sheet that holds the product.
    Product product = sheet_->product;
    closeSheet();
    if (nextTransaction_ > kMaxTransactionNumber) {
        spdlog::error("store: every transaction number has been used; nothing more can be sold");
        return failed(product, PurchaseFailureReason::PurchasingUnavailable);
    }
    // The count moves on before the save, so the file never offers a number already given out: the
    // first purchase takes 1 and the file says next is 2.
    product.transactionID = transactionId(nextTransaction_++);
    pending_.push_back(product);
    // The store's record comes first: a purchase it reported but forgot could never be told again.
    // One it cannot keep is still reported, and the player hears that it hangs on this run.
    PlayerNotices* notices = world_.service<PlayerNotices>();
    if (savePending()) {
        if (notices) notices->resolved(kUnkeptNotice);
    } else {
        spdlog::warn("store: the purchase {} is pending in memory only", product.transactionID);
        if (notices) notices->tell(kUnkeptNotice);
    }
    completed(product);
}

// Only ever raises the count. With the next number at 5, a highest of 7 makes it 8, while a
// highest of 3 leaves it at 5.
void LocalStore::issueAbove(std::int64_t highest) {
    nextTransaction_ = std::max(nextTransaction_, highest + 1);
}

void LocalStore::cancel() {
    if (!sheet_) return;
    Product product = sheet_->product;
    closeSheet();
    failed(product, PurchaseFailureReason::UserCancelled);
}

// Without a listener nothing is queued, but the purchase stays in `pending_` and `setListener`
// reports it later. A failure has no such record and is dropped.
void LocalStore::completed(const Product& product) {
    if (Behaviour* listener = listener_.get())
        reports_.add<StoreListener>(*listener, now(),
                                    [product](StoreListener& l) { l.OnPurchaseComplete(product); });
}

void LocalStore::failed(const Product& product, PurchaseFailureReason reason) {
    if (Behaviour* listener = listener_.get())
        reports_.add<StoreListener>(
            *listener, now(), [product, reason](StoreListener& l) { l.OnPurchaseFailed(product, reason); });
}

void LocalStore::ConfirmPendingPurchase(const Product& product) {
    const size_t before = pending_.size();
    // Matched by transaction and not by product id. A confirmation that matches nothing leaves the
    // file alone.
    std::erase_if(pending_, [&](const Product& p) { return p.transactionID == product.transactionID; });
    if (pending_.size() != before) savePending();
}

void LocalStore::startOfFrame() {
    if (sheet_) {
        // Unscaled time, so a decided sheet still closes while the game's time stands still.
        sheet_->elapsed += world_.time().unscaledDeltaTime;
        // The sheet's screen was destroyed by something else. Ending it as a cancel gives the game
        // its answer and lets the next purchase open a sheet.
        if (!sheet_->screen) {
            cancel();
        } else if (outcome_ != PurchaseOutcome::Player && sheet_->elapsed >= kSheetSeconds) {
            // `buy` and `cancel` leave `sheet_` empty, so the branches after them must not touch
            // it; they are skipped because `outcome_` holds a single value.
            if (outcome_ == PurchaseOutcome::Complete) buy();
            if (outcome_ == PurchaseOutcome::Cancel) cancel();
            if (outcome_ == PurchaseOutcome::Fail) {
                Product product = sheet_->product;
                closeSheet();
                failed(product, PurchaseFailureReason::PaymentDeclined);
            }
        }
    }
    reports_.deliver(now());
}

// Whatever is wrong with the file costs at most the purchases it held: the numbers go on above every
// one it names, and the game's journal, not this file, decides what has been paid.
void LocalStore::loadPending() {
    if (dataFolder_.empty()) return;
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as present and is not
    // taken for a first run.
    if (!fs::exists(fs::symlink_status(pendingFile(), ec))) return;
    std::string problem;
    std::optional<nlohmann::json> json = readJson(pendingFile(), problem);
    const bool laidOut =
        json && json->is_object() && json->contains("pending") && (*json)["pending"].is_array();
    if (json && !laidOut) problem = "expected {\"next\": N, \"pending\": [...]}";
    // Past this point `json` holds an object with a "pending" array, since each way of lacking one
    // has set `problem`.
    if (!problem.empty()) {
        spdlog::error("store: {}: {}; no purchase is pending", pendingFile().string(), problem);
        setAsideDamaged();
        return;
    }
    const nlohmann::json* next = json->contains("next") ? &(*json)["next"] : nullptr;
    // One above the largest number is accepted: it is what the file holds after the last number
    // was used, and `buy` then refuses to sell.
    if (next && next->is_number_integer() && next->get<std::int64_t>() >= 1 &&
        next->get<std::int64_t>() <= kMaxTransactionNumber + 1)
        nextTransaction_ = std::max(nextTransaction_, next->get<std::int64_t>());
    else
        spdlog::error(
            "store: {}: \"next\" is no transaction number; numbering goes on above the pending ones",
            pendingFile().string());
    for (const nlohmann::json& p : (*json)["pending"]) {
        const std::string *id = p.is_object() ? stringAt(p, "product") : nullptr,
                          *transaction = id ? stringAt(p, "transaction") : nullptr;
        const std::optional<std::int64_t> number =
            transaction ? transactionNumber(*transaction) : std::nullopt;
        // Two entries with one transaction would be reported as two purchases, so the first is
        // kept and later ones are skipped.
        const bool known = number && std::any_of(pending_.begin(), pending_.end(), [&](const Product& q) {
                               return q.transactionID == *transaction;
                           });
        if (!number || id->empty() || known) {
            spdlog::error(
                "store: {}: a pending purchase without a product and a transaction of its own is "
                "skipped",
                pendingFile().string());
            continue;
        }
        // A product no longer in the catalogue is still owed to the player, so it is kept with its
        // id and a blank title and price.
        Product product = find(*id) ? *find(*id) : Product{*id, {}, {}, {}};
        product.transactionID = *transaction;
        pending_.push_back(product);
        // Covers a count that is missing or too low: next 3 with a pending number 9 goes on at 10.
        issueAbove(*number);
    }
}

// Out of the way of the next save (a folder in its place would refuse every one), and kept for a look.
void LocalStore::setAsideDamaged() const {
    const fs::path aside = dataFolder_ / "store.json.damaged";
    std::error_code ec;
    // An earlier damaged file makes way for the new one. A folder of that name is left, and the
    // rename then decides whether it can go there.
    if (!fs::is_directory(fs::symlink_status(aside, ec))) fs::remove(aside, ec);
    fs::rename(pendingFile(), aside, ec);
    if (ec)
        spdlog::error("store: cannot set {} aside: {}", pendingFile().string(), ec.message());
    else
        spdlog::warn("store: kept the damaged file as {}", aside.string());
}

bool LocalStore::savePending() const {
    // Memory-only mode counts as saved, so `buy` raises no notice for it.
    if (dataFolder_.empty()) return true;
    nlohmann::json list = nlohmann::json::array();
    for (const Product& p : pending_) list.push_back({{"product", p.id}, {"transaction", p.transactionID}});
    const nlohmann::json json{{"next", nextTransaction_}, {"pending", list}};
    std::error_code ec;
    // The error is not looked at here: without the folder the write below fails and its result is
    // what callers get.
    fs::create_directories(dataFolder_, ec);
    return replaceFileDurably(pendingFile(), json.dump(1) + "\n", "store");
}

}  // namespace pb
