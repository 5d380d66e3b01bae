/*
 * Makes the economy components known to the type registry and puts their class-wide state back to
 * its starting point. Registration ties each class to a name, and the two functions are
 * independent of each other.
 */
#include "game/economy/economy_types.h"

#include "engine/core/registry.h"
#include "game/economy/ads_manager.h"
#include "game/economy/advert_label.h"
#include "game/economy/allies_hint.h"
#include "game/economy/ammo_shop.h"
#include "game/economy/button_info.h"
#include "game/economy/button_info2.h"
#include "game/economy/coin_ads.h"
#include "game/economy/coin_balance.h"
#include "game/economy/gunshop_manager.h"
#include "game/economy/iap_shop.h"
#include "game/economy/interstitial_ads.h"
#include "game/economy/interstitial_gate.h"
#include "game/economy/mega_button_info.h"
#include "game/economy/mega_shop_manager.h"
#include "game/economy/panel_toggle.h"
#include "game/economy/price_tag.h"
#include "game/economy/sdk.h"
#include "game/economy/shop_manager.h"

namespace pb {

// Each name is spelled exactly as its class, capitals included, so renaming a class here does not
// by itself change the registered string.
void registerEconomyTypes(TypeRegistry& registry) {
    registry.add<shopManager>("shopManager");
    registry.add<alliesHint>("alliesHint");
    registry.add<ButtonInfo>("ButtonInfo");
    registry.add<PanelToggle>("PanelToggle");
    registry.add<gunshopManager>("gunshopManager");
    registry.add<ButtonInfo2>("ButtonInfo2");
    registry.add<ammoShop>("ammoShop");
    registry.add<megaShopManager>("megaShopManager");
    registry.add<megaButtonInfo>("megaButtonInfo");
    registry.add<coinBalance>("coinBalance");
    registry.add<PriceTag>("PriceTag");
    registry.add<sdk>("sdk");
    // adsManager and coinAds each derive from their own instance of the RewardedAdvert template,
    // so both need an entry.
    registry.add<adsManager>("adsManager");
    registry.add<coinAds>("coinAds");
    registry.add<interstitialAds>("interstitialAds");
    registry.add<interstitialGate>("interstitialGate");
    registry.add<advertLabel>("advertLabel");
    registry.add<IAPshop>("IAPshop");
}

// The coin balance itself is reset by resetGameStatics through shopManager::resetStatics.
void resetEconomyStatics() {
    // Static members belong to the class and outlive its components, so destroying a scene's
    // objects would not clear them.
    gunshopManager::resetStatics();
    interstitialGate::resetStatics();
}

}  // namespace pb
