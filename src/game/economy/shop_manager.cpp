#include "game/economy/shop_manager.h"

namespace pb {

float shopManager::coins = 0;

void shopManager::resetStatics() {
    coins = 0;
}

}  // namespace pb
