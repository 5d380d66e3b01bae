/*
 * Counts one trigger pull for an object carrying a bar, otherwise none.
 */
#include "game/enemies/enemy_guns.h"

#include "game/player/bar.h"

namespace pb {

int playerPulls(const GameObject& entering) {
    return entering.GetComponent<bar>() ? 1 : 0;
}

}  // namespace pb
