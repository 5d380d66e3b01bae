/*
 * Polls the won panel each frame, turns its change from hidden to shown into one counted win, and
 * shows the interstitial when both the quiet time and the win count allow it.
 */
#include "game/economy/interstitial_gate.h"

#include <limits>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/economy/interstitial_ads.h"

namespace pb {

// Half the maximum leaves room for the increment in Update without signed overflow.
int interstitialGate::wonSinceLast = std::numeric_limits<int>::max() / 2;

void interstitialGate::resetStatics() {
    wonSinceLast = std::numeric_limits<int>::max() / 2;
}

void interstitialGate::describe(TypeBuilder<interstitialGate>& t) {
    t.field("ads", &interstitialGate::ads)
        .field("levelwonpanel", &interstitialGate::levelwonpanel)
        .field("levelsBetween", &interstitialGate::levelsBetween)
        .field("quietSeconds", &interstitialGate::quietSeconds);
}

void interstitialGate::Start() {
    const GameObject* panel = levelwonpanel.get();
    // A panel already open at the start is recorded as shown, so it is not counted as a win.
    wonShown_ = panel && panel->activeSelf();
}

void interstitialGate::Update() {
    const GameObject* panel = levelwonpanel.get();
    const bool shown = panel && panel->activeSelf();
    const bool justWon = shown && !wonShown_;
    wonShown_ = shown;
    if (!justWon) return;
    // Counted before the quiet-time test, so early wins still add up.
    ++wonSinceLast;
    if (world().time().unscaledTime < quietSeconds || wonSinceLast < levelsBetween) return;
    if (interstitialAds* advert = ads.get()) {
        advert->ShowAd();
        wonSinceLast = 0;
    }
}

}  // namespace pb
