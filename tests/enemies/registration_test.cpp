/*
 * Checks that enemy and ally components can be named from content and that their fields take
 * values of the expected kinds. A shared helper sweeps the whole list of type names, while a
 * second test pins the kinds of a few chosen fields.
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

// Kept by hand: a new component is covered by the sweep below only once its name is added here,
// spelled as it is registered.
const char* const kEnemyTypes[] = {
    "EnemyFollow",
    "CclownFollow",
    "speedFollow",
    "gassyFollow",
    "robotFollow",
    "rollerFollow",
    "alienFollow",
    "saucerFollow",
    "butterflyFollow",
    "Bossimp",
    "enemy",
    "clownMotion",
    "gunFace",
    "alienGun",
    "robotgunTrigger",
    "gassygunTrigger",
    "speedAttack",
    "gassyWeapon",
    "Attack",
    "spinyattackCheck",
    "Objectdisable",
    "clownAnim",
    "clownShooting",
    "particleCtrl",
    "enemybullet",
    "enemySpeedBullet",
    "alienBullet",
    "robotbullet",
    "club",
    "hammer",
    "strikeSwing",
    "spinyHit",
    "CclownDdefaultdamage",
    "clownShooting2",
    "CclownAttack",
    "robotgun",
    "robotlife",
    "NewBehaviourScript",
    "Score",
    "Bossimpgun",
    "aidDamage2",
    "aidDamage",
};

TEST(EnemyRegistrationTest, ContentNamesEachTypeAndEachOfItsFieldsHoldsItsOwnValue) {
    test::GameWorld game;
    test::expectFieldsHoldTheirOwnValues(game.world, kEnemyTypes);
}

// A sample, not the full set. It separates references to objects, components and templates, so
// changing a field from one kind to another fails here before content that writes the old kind
// stops loading.
TEST(EnemyRegistrationTest, FieldsHaveTheKindsContentWrites) {
    EXPECT_EQ(kindOf("alienGun", "firePoint"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("alienGun", "bulletPrefab"), FieldKind::Template);
    EXPECT_EQ(kindOf("alienGun", "fireRate"), FieldKind::Float);
    EXPECT_EQ(kindOf("Attack", "anim3"), FieldKind::ComponentRef);
    EXPECT_EQ(kindOf("CclownFollow", "bar"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("Bossimp", "player"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("enemybullet", "damage"), FieldKind::Int);
    EXPECT_EQ(kindOf("aidDamage", "healthBar"), FieldKind::ComponentRef);
}

}  // namespace
}  // namespace pb
