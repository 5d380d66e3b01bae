#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

class SettingsStore;
template <class T>
class TypeBuilder;

// The ally shop, and the keeper of the coin balance: one process-wide float that paying deaths add
// to and the shops spend, kept across scene loads. On its first frame the shop takes the balance
// from the saved settings; every frame it shows it on `coinsTXT` and saves it back.
class shopManager : public Behaviour {
public:
    static float coins;

    Ref<Text> coinsTXT;

    void Start() override;
    void Update() override;
    // Erases every saved key, not only the coins; the balance in memory stays.
    void Reset();

    static void resetStatics();
    static void describe(TypeBuilder<shopManager>& t);

private:
    SettingsStore* store() const;
    void loadCoins();
};

}  // namespace pb
