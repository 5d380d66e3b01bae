#pragma once

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "engine/ui/button.h"
#include "game/economy/ad_placement.h"
#include "game/economy/advert_notices.h"

namespace pb {

// The flow the rewarded advert components share: each is tied to one advert button, which shows the
// advert once one has loaded for the component's placement, and a view watched to the end pays the
// component's reward (`Derived::grantReward`) and loads the next. The button is bound once, however
// many loads succeed, and unbound when the component goes. A load or a show that fails is told to the
// player, once until adverts work again.
template <class Derived>
class RewardedAdvert : public Behaviour, public AdsLoadListener, public AdsShowListener {
public:
    void Awake() override { _adUnitId = byPlatform(world(), _androidAdUnitId, _iOsAdUnitId); }
    void Start() override { LoadAd(); }
    void OnDestroy() override {
        // The bound listener captures a bare `this`, so it must not outlive the component.
        if (Button* button = _showAdButton.get()) button->RemoveAllListeners();
    }

    void LoadAd() {
        spdlog::info("Loading Ad: {}", _adUnitId);
        load();
    }

    void ShowAd() {
        if (Advertising* ads = world().template service<Advertising>()) ads->Show(_adUnitId, *this);
        // Requests the next advert at once, which also covers a show that fails or is not watched
        // to the end, where OnShowComplete loads nothing.
        LoadAd();
    }

    void OnAdLoaded(const std::string& placement) override {
        spdlog::info("Ad Loaded: {}", placement);
        if (placement != _adUnitId) return;
        advertTroubleOver(world(), kAdvertLoadFailedNotice);
        if (bound_) return;
        if (Button* button = _showAdButton.get()) {
            button->addListener([this] { ShowAd(); });
            bound_ = true;
        }
    }

    void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                          const std::string& message) override {
        spdlog::info("Error loading Ad Unit {}: {} - {}", placement, error, message);
        if (placement == _adUnitId) tellAdvertTrouble(world(), kAdvertLoadFailedNotice);
    }

    void OnShowFailure(const std::string& placement, const std::string& error,
                       const std::string& message) override {
        spdlog::info("Error showing Ad Unit {}: {} - {}", placement, error, message);
        if (placement == _adUnitId) tellAdvertTrouble(world(), kAdvertShowFailedNotice);
    }

    void OnShowStart(const std::string& placement) override {
        if (placement == _adUnitId) advertTroubleOver(world(), kAdvertShowFailedNotice);
    }
    void OnShowClick(const std::string&) override {}

    void OnShowComplete(const std::string& placement, ShowCompletionState state) override {
        if (placement != _adUnitId || state != ShowCompletionState::Completed) return;
        spdlog::info("Rewarded Ad Completed");
        // The call is resolved at compile time, so Derived must be the very class that inherits
        // from RewardedAdvert<Derived> and must offer a grantReward reachable from here.
        static_cast<Derived*>(this)->grantReward();
        load();
    }

protected:
    static void describeRewarded(TypeBuilder<Derived>& t) {
        using Self = RewardedAdvert;
        // Each member pointer taken through Self belongs to the base class; the casts make it a
        // pointer to a member of Derived, the type the builder describes.
        t.field("_showAdButton", static_cast<Ref<Button> Derived::*>(&Self::_showAdButton))
            .field("_androidAdUnitId", static_cast<std::string Derived::*>(&Self::_androidAdUnitId))
            .field("_iOsAdUnitId", static_cast<std::string Derived::*>(&Self::_iOsAdUnitId))
            .field("_adUnitId", static_cast<std::string Derived::*>(&Self::_adUnitId))
            .operation(
                "LoadAd", +[](Derived& d) { d.LoadAd(); })
            .operation(
                "ShowAd", +[](Derived& d) { d.ShowAd(); });
    }

    Ref<Button> _showAdButton;
    std::string _androidAdUnitId = "Rewarded_Android";
    std::string _iOsAdUnitId = "Rewarded_iOS";
    std::string _adUnitId;

private:
    // The same request LoadAd makes, without its log line; it does nothing when there is no
    // advertising service.
    void load() {
        if (Advertising* ads = world().template service<Advertising>()) ads->Load(_adUnitId, *this);
    }

    bool bound_ = false;
};

}  // namespace pb
