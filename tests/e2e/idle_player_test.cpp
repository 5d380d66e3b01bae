// A player who never touches the controls must lose: the first wave level sends only imps, which
// stand beside a player who does not move and swing their clubs. A club held out all the time
// would strike once and then never again.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "game/player/bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

class IdlePlayerTest : public test::LevelSession {};

TEST_F(IdlePlayerTest, ImpsStandingBesideAStillPlayerStrikeOnEverySwingUntilItFalls) {
    startLevel(4);
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const int start = player->GetComponent<bar>()->currentHealth;
    int lowest = start;
    for (int second = 0; second < 60 && lowest > 0; ++second) {
        frames(60);
        if (GameObject* still = world.FindWithTag("Player"))
            if (const bar* health = still->GetComponent<bar>())
                lowest = std::min(lowest, health->currentHealth);
    }
    EXPECT_LE(lowest, 0) << "still standing after a minute, from " << start;
}

}  // namespace
}  // namespace pb
