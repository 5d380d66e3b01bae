/*
 * Picks the ad unit for the running platform, then asks the advertising service to load and show
 * it, with this component as the listener for both. Awake has to settle _adUnitId before the first
 * LoadAd, because loading and showing both name the advert by it. Failures end in a log line, and
 * neither failure report asks for another advert.
 */
#include "game/economy/interstitial_ads.h"

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/economy/ad_placement.h"

namespace pb {

void interstitialAds::describe(TypeBuilder<interstitialAds>& t) {
    t.field("_androidAdUnitId", &interstitialAds::_androidAdUnitId)
        .field("_iOsAdUnitId", &interstitialAds::_iOsAdUnitId)
        .field("_adUnitId", &interstitialAds::_adUnitId)
        .operation("LoadAd", &interstitialAds::LoadAd)
        .operation("ShowAd", &interstitialAds::ShowAd);
}

void interstitialAds::Awake() {
    _adUnitId = byPlatform(world(), _androidAdUnitId, _iOsAdUnitId);
}

void interstitialAds::LoadAd() {
    spdlog::info("Loading Ad: {}", _adUnitId);
    if (Advertising* ads = world().service<Advertising>()) ads->Load(_adUnitId, *this);
}

void interstitialAds::ShowAd() {
    spdlog::info("Showing Ad: {}", _adUnitId);
    if (Advertising* ads = world().service<Advertising>()) ads->Show(_adUnitId, *this);
    // Requests the next advert straight after the show call, without waiting for the show to end
    // or checking that it succeeded.
    LoadAd();
}

void interstitialAds::OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                       const std::string& message) {
    spdlog::info("Error loading Ad Unit: {} - {} - {}", placement, error, message);
}

void interstitialAds::OnShowFailure(const std::string& placement, const std::string& error,
                                    const std::string& message) {
    spdlog::info("Error showing Ad Unit {}: {} - {}", placement, error, message);
}

}  // namespace pb
