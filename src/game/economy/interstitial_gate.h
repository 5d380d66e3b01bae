#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class interstitialAds;

// When the interstitial advert may interrupt: as a level is won, on its way to the next, never in
// the first `quietSeconds` of play (real time since the game started) and at most once in
// `levelsBetween` won levels. A lost level is left alone: its panel already offers the revive advert.
class interstitialGate : public Behaviour {
public:
    Ref<interstitialAds> ads;
    Ref<GameObject> levelwonpanel;
    int levelsBetween = 3;
    float quietSeconds = 180;

    void Start() override;
    void Update() override;

    // Won levels since the last interstitial, kept across levels; a fresh game may show one at its
    // first win past the quiet time.
    static int wonSinceLast;
    static void resetStatics();
    static void describe(TypeBuilder<interstitialGate>& t);

private:
    bool wonShown_ = false;
};

}  // namespace pb
