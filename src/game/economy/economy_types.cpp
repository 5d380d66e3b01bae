#include "game/economy/economy_types.h"

#include "engine/core/registry.h"
#include "game/economy/button_info.h"
#include "game/economy/panel_toggle.h"
#include "game/economy/shop_manager.h"

namespace pb {

void registerEconomyTypes(TypeRegistry& registry) {
    registry.add<shopManager>("shopManager");
    registry.add<ButtonInfo>("ButtonInfo");
    registry.add<PanelToggle>("PanelToggle");
}

// The coin balance, this folder's one static so far, is reset by resetGameStatics through
// shopManager::resetStatics.
void resetEconomyStatics() {}

}  // namespace pb
