/*
 * Builds the services that run beside the scenes and hands them to the caller as one movable
 * owner. Settings, where the host has them, feed each step: the coin saver works on them, the
 * advert and purchase outcomes fall back to them, and the store takes its folder and its first
 * free transaction number from them. A catalogue problem is logged and does not stop the start.
 */
#include "game/economy/game_services.h"

#include <spdlog/spdlog.h>

#include "engine/host/game_host.h"
#include "engine/services/local_advertising.h"
#include "engine/services/local_store.h"
#include "game/economy/coin_saver.h"
#include "game/economy/purchase_journal.h"
#include "game/economy/store_identity.h"

namespace pb {

// Defaulted here, where the three owned classes are complete; the header only declares them, and a
// unique_ptr cannot delete an incomplete type.
GameServices::GameServices() = default;
GameServices::GameServices(GameServices&&) noexcept = default;
GameServices& GameServices::operator=(GameServices&&) noexcept = default;
GameServices::~GameServices() = default;

namespace {

// The outcome saved under `key`, or the player's when it is absent or no outcome's number.
template <class Outcome>
Outcome savedOutcome(const SettingsStore* store, const char* key, std::optional<Outcome> (*fromNumber)(int)) {
    if (!store || !store->HasKey(key)) return Outcome::Player;
    if (std::optional<Outcome> outcome = fromNumber(store->GetInt(key, -1))) return *outcome;
    spdlog::warn("the saved setting \"{}\" holds no known choice; the player decides", key);
    return Outcome::Player;
}

}  // namespace

GameServices installGameServices(GameHost& host, const ServiceChoices& choices) {
    GameServices services;
    SettingsStore* settings = host.settings();
    if (settings) services.coinSaver_ = std::make_unique<CoinSaver>(host.world(), *settings);
    // value_or evaluates its argument even when a choice was given, so an unknown saved number is
    // warned about in either case.
    services.advertising_ = std::make_unique<LocalAdvertising>(
        host.world(),
        choices.adverts.value_or(savedOutcome(settings, kAdvertOutcomeKey, advertOutcomeFromNumber)));
    const std::string appId = appStoreIdentifier();
    const std::filesystem::path catalogueFile = host.content().folder() / kStoreCatalogueFile;
    LocalStore::Catalogue catalogue = LocalStore::readCatalogue(catalogueFile, appId);
    if (!catalogue.problem.empty())
        spdlog::error("store: {}: {}; nothing is for sale", catalogueFile.string(), catalogue.problem);
    // Read-only settings give an empty folder, the same as no settings at all.
    services.store_ = std::make_unique<LocalStore>(
        host.world(), appId, std::move(catalogue.products),
        settings && !settings->readOnly() ? settings->folder() : std::filesystem::path{},
        choices.purchases.value_or(savedOutcome(settings, kPurchaseOutcomeKey, purchaseOutcomeFromNumber)));
    // New purchases must be numbered above those in the journal: grantPurchase would take a reused
    // number as already paid and give no coins.
    if (settings) services.store_->issueAbove(PurchaseJournal(*settings).highest());
    if (settings && settings->readOnly()) services.store_->stopSelling();
    return services;
}

}  // namespace pb
