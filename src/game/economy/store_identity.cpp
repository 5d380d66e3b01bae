/*
 * Turns the build-time PB_STORE_ID into a std::string for callers at run time.
 */
#include "game/economy/store_identity.h"

namespace pb {

std::string appStoreIdentifier() {
    return PB_STORE_ID;
}

}  // namespace pb
