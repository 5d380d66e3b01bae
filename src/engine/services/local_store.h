#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/service_outcome.h"
#include "engine/platform/service_reports.h"
#include "engine/platform/store.h"

namespace pb {

// A store that behaves like a real one without a network. Its products come from a catalogue file
// (`{"products": [{"item": "item1", "title": "...", "price": "$0.99"}, ...]}`, each item named after the
// app's store identifier). A purchase opens a sheet over the game with the product's title and price
// and Buy and Cancel buttons; buying completes the purchase, cancelling fails it as cancelled by the
// user. The outcome may decide instead of the player: every sheet buys, cancels, or fails as declined,
// a moment after it opens.
//
// A bought purchase is pending until the game confirms it. The pending ones, with the count that
// numbers transactions, are kept in `store.json` of the data folder (written durably before the
// purchase is reported), so a game killed before its grant was saved is told again when it restarts.
// The numbers only ever go up, above the file's count, its pending purchases and what the game says
// it has seen (`issueAbove`), so a lost or damaged file never makes an old number new again.
class LocalStore final : public Store, private WorldSystem {
public:
    static constexpr double kSheetSeconds = 1.0;  // how long a decided sheet stays up
    // Told (PlayerNotices) when a purchase could not be written to the store's file.
    static constexpr const char* kUnkeptNotice =
        "Your purchase went through, but the store could not save its record.";

    struct Catalogue {
        std::vector<Product> products;
        std::string problem;  // what is wrong with the file; empty when it was read
    };
    static Catalogue readCatalogue(const std::filesystem::path& file, const std::string& appId);

    // An empty data folder keeps the pending purchases in memory only.
    LocalStore(World& world, std::string appId, std::vector<Product> products,
               std::filesystem::path dataFolder, PurchaseOutcome outcome = PurchaseOutcome::Player);
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    void setOutcome(PurchaseOutcome outcome) { outcome_ = outcome; }
    // Every purchase fails as unavailable from now on: a game that can save nothing must not take
    // money for coins it would lose.
    void stopSelling() { selling_ = false; }
    // Numbers the next purchases above `highest`: the game's journal may remember transactions this
    // store has forgotten with its file, and no new one may be taken for one of them.
    void issueAbove(std::int64_t highest);

    void setListener(Behaviour& listener) override;
    void Purchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;
    std::string productId(std::string_view item) const override { return appId_ + "." + std::string(item); }
    const Product* product(const std::string& id) const override { return find(id); }

    // What the sheet's buttons do.
    void buy();
    void cancel();

    const std::vector<Product>& pending() const { return pending_; }
    const std::vector<Product>& products() const { return products_; }

private:
    struct Sheet {
        Product product;
        double elapsed = 0;
        Ref<GameObject> screen;
    };

    void startOfFrame() override;
    double now() const { return world_.time().unscaledTime; }
    const Product* find(const std::string& id) const;
    void openSheet(const Product& product);
    void closeSheet();
    void completed(const Product& product);
    void failed(const Product& product, PurchaseFailureReason reason);
    void loadPending();
    void setAsideDamaged() const;
    bool savePending() const;
    std::filesystem::path pendingFile() const { return dataFolder_ / "store.json"; }

    World& world_;
    std::string appId_;
    std::vector<Product> products_;
    std::filesystem::path dataFolder_;
    PurchaseOutcome outcome_;
    Ref<Behaviour> listener_;
    std::vector<Product> pending_;
    std::int64_t nextTransaction_ = 1;
    std::optional<Sheet> sheet_;
    bool selling_ = true;
    ServiceReports reports_;
};

}  // namespace pb
