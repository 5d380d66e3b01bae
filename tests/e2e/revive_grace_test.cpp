// A revive brings the player back among the imps that felled it: for the grace they strike at it
// in vain, and once the grace is over they hurt it again.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/bar.h"
#include "game/player/replenish.h"
#include "support/level_session.h"

namespace pb {
namespace {

class ReviveGraceTest : public test::LevelSession {};

TEST_F(ReviveGraceTest, ARevivedPlayerAmongImpsIsUnhurtForOneAndAHalfSeconds) {
    ASSERT_NO_FATAL_FAILURE(startEmptyLevel());
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    ContentErrors errors;
    Prefab imp = host.templates().prefab("enemies/imp", errors);
    ASSERT_TRUE(imp && errors.empty());
    for (Vec2 offset : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}})
        world.Instantiate(imp, player->position() + offset);
    bar* health = player->GetComponent<bar>();
    frames(2);
    health->TakeDamage(health->currentHealth);
    ASSERT_TRUE(health->dead());

    // What the rewarded advert's completion does.
    player->GetComponent<replenish>()->life();
    ASSERT_EQ(health->currentHealth, 100);
    const SpriteRenderer* sprite = player->GetComponent<SpriteRenderer>();
    int hiddenFrames = 0;
    for (int frame = 0; frame < 90; ++frame) {
        frames(1);
        ASSERT_EQ(health->currentHealth, 100) << "hurt " << frame << " frames after the revive";
        hiddenFrames += sprite->blinkedOut();
    }
    EXPECT_GT(hiddenFrames, 20) << "the grace is shown by blinking";
    EXPECT_LT(hiddenFrames, 70);
    int framesUntilHurt = 0;
    while (health->currentHealth == 100 && framesUntilHurt < 60 * 10) {
        frames(1);
        ++framesUntilHurt;
    }
    EXPECT_FALSE(sprite->blinkedOut()) << "the blinking ends with the grace";
    EXPECT_LT(health->currentHealth, 100) << "the imps never struck: the grace proved nothing";
}

}  // namespace
}  // namespace pb
