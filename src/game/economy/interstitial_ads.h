#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/platform/advertising.h"

namespace pb {

template <class T>
class TypeBuilder;

// An advert between levels: loaded on the first frame, shown when ShowAd is called. A watched
// interstitial grants nothing, so only failures are logged.
class interstitialAds : public Behaviour, public AdsLoadListener, public AdsShowListener {
public:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _adUnitId;

    void Awake() override;
    void Start() override { LoadAd(); }
    void LoadAd();
    void ShowAd();

    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, ShowCompletionState) override {}

    static void describe(TypeBuilder<interstitialAds>& t);
};

}  // namespace pb
