// The pilot fights the enemy nearest to it, but one it can never line up on (beyond a wall, or a
// gunner keeping its distance along one) must not hold it for good while others wait: it would
// stand there until the level's time ran out.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/enemies/followers.h"
#include "game/pilot/pilot.h"
#include "support/level_session.h"

namespace pb {
namespace {

class PilotFocusTest : public test::LevelSession {
protected:
    // An imp that stays where it is put.
    Ref<GameObject> standingImp(Vec2 at) {
        ContentErrors errors;
        Prefab imp = host.templates().prefab("enemies/imp", errors);
        EXPECT_TRUE(imp && errors.empty());
        GameObject* placed = imp ? world.Instantiate(imp, at) : nullptr;
        if (placed) placed->GetComponent<EnemyFollow>()->setEnabled(false);
        return Ref<GameObject>(placed);
    }
};

TEST_F(PilotFocusTest, LeavesTheNearestEnemyItCannotLineUpOnForOneItCanReach) {
    ASSERT_NO_FATAL_FAILURE(startEmptyLevel());
    frames(1);
    // Just beyond the top wall, nearer the player's spawn than the other: its row lies outside the
    // room, so the pilot can never stand on it.
    Ref<GameObject> beyondTheWall = standingImp({0, 12.9f});
    Ref<GameObject> inTheRoom = standingImp({14, -8});
    ASSERT_TRUE(beyondTheWall && inTheRoom);

    Pilot pilot(5);
    frontend.driver = &pilot;
    for (int frame = 0; frame < 60 * 40 && inTheRoom; ++frame) frames(1);
    EXPECT_FALSE(inTheRoom) << "the imp it could reach still stands after 40 seconds";
    EXPECT_TRUE(beyondTheWall) << "the shots went through the wall";
    frontend.driver = nullptr;
}

}  // namespace
}  // namespace pb
