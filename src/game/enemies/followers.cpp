/*
 * Lists for each follower kind the fields that content can set, pairing the content's name with
 * the member that holds the value. The names have to match the content, so they stay as they are
 * even if a member is renamed.
 */
#include "game/enemies/followers.h"

#include "engine/core/registry.h"

namespace pb {

void EnemyFollow::describe(TypeBuilder<EnemyFollow>& t) {
    // The reach is called distance here and maxdistance for other kinds; either way, it is what
    // Follower compares with the gap to the player.
    t.field("speed", &EnemyFollow::speed).field("distance", &EnemyFollow::distance);
}

void CclownFollow::describe(TypeBuilder<CclownFollow>& t) {
    t.field("bar", &CclownFollow::bar)
        .field("speed", &CclownFollow::speed)
        .field("distance", &CclownFollow::distance);
}

void speedFollow::describe(TypeBuilder<speedFollow>& t) {
    t.field("speed", &speedFollow::speed).field("maxdistance", &speedFollow::maxdistance);
}

void gassyFollow::describe(TypeBuilder<gassyFollow>& t) {
    t.field("speed", &gassyFollow::speed)
        .field("maxdistance", &gassyFollow::maxdistance)
        .field("bar", &gassyFollow::bar);
}

void robotFollow::describe(TypeBuilder<robotFollow>& t) {
    t.field("bar", &robotFollow::bar)
        .field("speed", &robotFollow::speed)
        .field("distance", &robotFollow::distance);
}

void rollerFollow::describe(TypeBuilder<rollerFollow>& t) {
    t.field("speed", &rollerFollow::speed)
        .field("maxdistance", &rollerFollow::maxdistance)
        .field("bar", &rollerFollow::bar);
}

}  // namespace pb
