// Every enemy kind, left beside a player who does not move, hurts it again and again. A strike or a
// gun hurts only as the player comes into it, so each kind's animation raises and lowers them: held
// out all the time, they would hurt a player standing inside once and then never again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/player/bar.h"
#include "support/level_session.h"

namespace pb {
namespace {

struct Kind {
    const char* templateName;
    Vec2 offset;  // where it starts from the player: on its row, or a diagonal for diagonal guns
};

constexpr int kHitsAtLeast = 3;

class StillPlayerTest : public test::LevelSession, public testing::WithParamInterface<Kind> {};

TEST_P(StillPlayerTest, TheKindHurtsAStillPlayerOverAndOver) {
    ASSERT_NO_FATAL_FAILURE(startEmptyLevel());
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    ContentErrors errors;
    Prefab enemy = host.templates().prefab(std::string("enemies/") + GetParam().templateName, errors);
    ASSERT_TRUE(enemy && errors.empty());
    ASSERT_NE(world.Instantiate(enemy, player->position() + GetParam().offset), nullptr);

    const bar* health = player->GetComponent<bar>();
    int last = health->currentHealth, hits = 0;
    for (int frame = 0; frame < 60 * 20 && hits < kHitsAtLeast && world.FindWithTag("Player"); ++frame) {
        frames(1);
        if (health->currentHealth < last) ++hits;
        last = health->currentHealth;
    }
    EXPECT_GE(hits, kHitsAtLeast) << "in 20 seconds beside a still player";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StillPlayerTest,
                         testing::Values(Kind{"imp", {1, 0}}, Kind{"imp_runner", {1, 0}},
                                         Kind{"butterfly", {1, 0}}, Kind{"roller", {1, 0}},
                                         Kind{"spiny", {1, 0}}, Kind{"clown", {1, 0}},
                                         Kind{"clown_runner", {1, 0}}, Kind{"speed", {4, 0}},
                                         Kind{"robot", {3.5f, 0}}, Kind{"gassy", {2.4f, 2.4f}},
                                         Kind{"alien", {5, 0}}, Kind{"saucer", {6, 0}},
                                         Kind{"boss_imp", {3, 0}}),
                         [](const testing::TestParamInfo<Kind>& info) {
                             std::string name = info.param.templateName;
                             for (char& c : name)
                                 if (c == '_') c = 'X';
                             return name;
                         });

}  // namespace
}  // namespace pb
