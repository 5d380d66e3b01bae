/*
 * Checks the ally component types by their registered names: the whole list goes through a shared
 * check of field values, then chosen fields are compared with the kinds expected of them.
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

// Plain strings, so a type renamed in code but not here shows up when the test runs, not when it
// compiles.
const char* const kAllyTypes[] = {
    "allySpawner", "aid",          "impAid",      "gassyAid",           "rollerAid",
    "yspinyAid",   "wizardMotion", "myimpAttack", "mySpinyAttackCheck", "mygassygunTrigger",
    "myspeedGun",  "myClub",       "myhammer",    "wizardAttack",
};

TEST(AllyRegistrationTest, ContentNamesEachTypeAndEachOfItsFieldsHoldsItsOwnValue) {
    test::GameWorld game;
    test::expectFieldsHoldTheirOwnValues(game.world, kAllyTypes);
}

TEST(AllyRegistrationTest, FieldsHaveTheKindsContentWrites) {
    EXPECT_EQ(kindOf("allySpawner", "allyspawnPoint"), FieldKind::ObjectRef);
    // A template to spawn from is a kind of its own, distinct from a reference to an object such
    // as `allyspawnPoint`.
    EXPECT_EQ(kindOf("allySpawner", "dual"), FieldKind::Template);
    EXPECT_EQ(kindOf("allySpawner", "allyForce"), FieldKind::Float);
    EXPECT_EQ(kindOf("aid", "anim"), FieldKind::ComponentRef);
    EXPECT_EQ(kindOf("aid", "closestEnemy"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("myimpAttack", "anim3"), FieldKind::ComponentRef);
    EXPECT_EQ(kindOf("myspeedGun", "firePoint"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("myClub", "damage"), FieldKind::Int);
}

}  // namespace
}  // namespace pb
