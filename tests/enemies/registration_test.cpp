/*
 * Pins the names by which content files reach enemy and ally components. The table pairs each type
 * with its fields and methods and goes to expectRegistered as a whole; a second test checks the
 * kind of chosen fields, since a right name with a wrong kind would still not accept what content
 * writes. Renaming a registered type, field or method therefore means changing the table and the
 * content together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "support/registration_check.h"

namespace pb {
namespace {

using test::kindOf;
using test::Registered;

// These shared lists are read while kEnemyTypes is initialised, which follows declaration order
// within the file, so they must stay above it.
const std::vector<std::string> kGunFields{"firePoint", "bulletPrefab", "bulletForce", "fireRate"};
// The hostile hit tests look up these same three names with findField to set up their projectiles.
const std::vector<std::string> kShotFields{"hitEffect", "lifeTime", "damage"};
const std::vector<std::string> kKeeperFields{"speed", "maxdistance"};
const std::vector<std::string> kDamageField{"damage"};
const std::vector<std::string> kShoot{"shoot"};
const std::vector<std::string> kExpire{"DestroybulletPrefab"};

// Each row gives the type, its fields and its methods, with empty braces where there is nothing to
// list. Spelling and case are part of the contract, as in CclownFollow or DestroybulletPrefab,
// because lookup goes by string.
const Registered kEnemyTypes[] = {
    {"EnemyFollow", {"speed", "distance"}, {}},
    {"CclownFollow", {"bar", "speed", "distance"}, {}},
    {"speedFollow", {"speed", "maxdistance"}, {}},
    {"gassyFollow", {"speed", "maxdistance", "bar"}, {}},
    {"robotFollow", {"bar", "speed", "distance"}, {}},
    {"rollerFollow", {"speed", "maxdistance", "bar"}, {}},
    {"alienFollow", kKeeperFields, {}},
    {"saucerFollow", kKeeperFields, {}},
    {"butterflyFollow", kKeeperFields, {}},
    {"Bossimp", {"speed", "stoppingDistance", "player"}, {}},
    {"enemy", {"moveSpeed"}, {}},
    {"clownMotion", {"moveSpeed"}, {}},
    {"gunFace", {}, {}},
    {"alienGun", kGunFields, kShoot},
    {"robotgunTrigger", kGunFields, kShoot},
    {"gassygunTrigger", kGunFields, kShoot},
    {"speedAttack", kGunFields, kShoot},
    {"gassyWeapon", kGunFields, kShoot},
    {"Attack", {"anim3"}, {}},
    {"spinyattackCheck", {"anim3"}, {}},
    {"Objectdisable", {"particlesystem"}, {}},
    {"clownAnim", {"anim"}, {}},
    {"clownShooting", {}, {}},
    {"particleCtrl", {"particleEffect"}, {}},
    {"enemybullet", kShotFields, kExpire},
    {"enemySpeedBullet", kShotFields, kExpire},
    {"alienBullet", kShotFields, kExpire},
    {"robotbullet", kShotFields, kExpire},
    {"club", kDamageField, {}},
    {"hammer", kDamageField, {}},
    {"strikeSwing", {"strike"}, {"Raise", "Lower"}},
    {"spinyHit", kDamageField, {}},
    {"CclownDdefaultdamage", kDamageField, {}},
    {"clownShooting2", {"bar", "damage"}, {}},
    {"CclownAttack", {}, {}},
    {"robotgun", {}, {}},
    {"robotlife", {}, {}},
    {"NewBehaviourScript", {}, {}},
    {"Score", {}, {}},
    {"Bossimpgun", {}, {}},
    {"aidDamage2", {"health", "deathEffect"}, {"TakeDamage"}},
    {"aidDamage", {"maxHealth", "currentHealth", "healthBar", "deathEffect"}, {"TakeDamage"}},
};

TEST(EnemyRegistrationTest, ContentReachesEveryEnemyAndAllyTypeByItsOwnNames) {
    test::expectRegistered(kEnemyTypes);
}

// firePoint refers to an object, while bulletPrefab is a template from which copies are made, so
// the two kinds are not interchangeable. Likewise bar on CclownFollow is an object reference, but
// healthBar on aidDamage refers to a component.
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
