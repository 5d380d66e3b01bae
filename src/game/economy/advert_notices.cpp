/*
 * Raises and clears advert notices: a sentence is told only while the advertising service exists
 * and is available, yet resolved without that check, and without PlayerNotices both calls do
 * nothing.
 */
#include "game/economy/advert_notices.h"

#include "engine/core/world.h"
#include "engine/platform/advertising.h"
#include "engine/ui/player_notices.h"

namespace pb {

void tellAdvertTrouble(World& world, const char* sentence) {
    const Advertising* ads = world.service<Advertising>();
    PlayerNotices* notices = world.service<PlayerNotices>();
    if (notices && ads && ads->available()) notices->tell(sentence);
}

void advertTroubleOver(World& world, const char* sentence) {
    if (PlayerNotices* notices = world.service<PlayerNotices>()) notices->resolved(sentence);
}

}  // namespace pb
