/*
 * Checks that combat components are reachable by their registered names and that their fields have
 * the kinds content relies on. The first test sweeps a list of type names through a shared helper;
 * the second pins down selected fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "support/game_world.h"
#include "support/registration_check.h"

namespace pb {
namespace {

using test::kindOf;

// The sweep covers just these names, so a newly registered combat type has to be added here to be
// checked.
const char* const kCombatTypes[] = {
    "enemyHealthbar", "enemydamage", "speedDamage",  "alienexp",    "bossImpDamage", "SpawnPointDamage",
    "clownDamage",    "robotDamage", "rollerDamage", "gassyDamage", "bullet",        "generalBullet",
    "speedBullet",    "firegun",     "clowngun1",    "chainSaw",    "mygassyBullet",
};

TEST(CombatRegistrationTest, ContentNamesEachTypeAndEachOfItsFieldsHoldsItsOwnValue) {
    test::GameWorld game;
    test::expectFieldsHoldTheirOwnValues(game.world, kCombatTypes);
}

// Similar fields differ in kind: enemydamage's time is a whole number but bullet's lifeTime is a
// float.
TEST(CombatRegistrationTest, FieldsHaveTheKindsContentWrites) {
    EXPECT_EQ(kindOf("enemydamage", "time"), FieldKind::Int);
    EXPECT_EQ(kindOf("enemydamage", "score"), FieldKind::Float);
    EXPECT_EQ(kindOf("enemydamage", "deathEffect"), FieldKind::Template);
    EXPECT_EQ(kindOf("clownDamage", "healthBar"), FieldKind::ComponentRef);
    EXPECT_EQ(kindOf("clownDamage", "bar"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("bullet", "lifeTime"), FieldKind::Float);
    EXPECT_EQ(kindOf("chainSaw", "blood"), FieldKind::ObjectRef);
}

}  // namespace
}  // namespace pb
