/*
 * Checks that the combat types can be reached through the type registry by the names content uses
 * for them. One table lists each type with its field and method names and is handed whole to a
 * shared check; a second test looks at the kind of chosen fields. Renaming a type, field or method
 * in code therefore has to be matched here and in the content that names it.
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

// Shared by robotDamage, rollerDamage and gassyDamage. clownDamage has a bar field as well, so its
// row spells out its own list.
const std::vector<std::string> kSliderFields{"maxHealth", "currentHealth", "healthBar", "deathEffect",
                                             "score"};
const std::vector<std::string> kProjectileFields{"hitEffect", "lifeTime", "damage"};
const std::vector<std::string> kTakeDamage{"TakeDamage"};

// Each row gives the type's name, then its fields, then its methods. An empty list, as for
// mygassyBullet, names nothing to look for beyond the type itself.
const Registered kCombatTypes[] = {
    {"enemyHealthbar", {"slider"}, {"SetMaxHealth", "SetHealth"}},
    {"enemydamage", {"health", "deathEffect", "time", "score"}, kTakeDamage},
    {"speedDamage", {"health", "deathEffect", "score"}, kTakeDamage},
    {"alienexp", {"health", "deathEffect"}, kTakeDamage},
    {"bossImpDamage", {"health", "deathEffect", "score"}, kTakeDamage},
    {"SpawnPointDamage", {"health", "deathEffect", "score"}, kTakeDamage},
    {"clownDamage", {"maxHealth", "currentHealth", "healthBar", "deathEffect", "bar", "score"}, kTakeDamage},
    {"robotDamage", kSliderFields, kTakeDamage},
    {"rollerDamage", kSliderFields, kTakeDamage},
    {"gassyDamage", kSliderFields, kTakeDamage},
    {"bullet", kProjectileFields, {"DestroybulletPrefab"}},
    {"generalBullet", kProjectileFields, {"DestroybulletPrefab"}},
    {"speedBullet", kProjectileFields, {"DestroybulletPrefab"}},
    {"firegun", {"damage"}, {}},
    {"clowngun1", {"damage"}, {}},
    {"chainSaw", {"damage", "blood"}, {}},
    {"mygassyBullet", {}, {}},
};

TEST(CombatRegistrationTest, ContentReachesEveryCombatTypeByItsOwnNames) {
    test::expectRegistered(kCombatTypes);
}

TEST(CombatRegistrationTest, FieldsHaveTheKindsContentWrites) {
    // Whole seconds, unlike score, which is a Float because half of it is paid out as coins.
    EXPECT_EQ(kindOf("enemydamage", "time"), FieldKind::Int);
    EXPECT_EQ(kindOf("enemydamage", "score"), FieldKind::Float);
    // A Template is copied into the world at each death, while an ObjectRef such as bar or blood
    // points at one existing object that is shown and hidden.
    EXPECT_EQ(kindOf("enemydamage", "deathEffect"), FieldKind::Template);
    EXPECT_EQ(kindOf("clownDamage", "healthBar"), FieldKind::ComponentRef);
    EXPECT_EQ(kindOf("clownDamage", "bar"), FieldKind::ObjectRef);
    EXPECT_EQ(kindOf("bullet", "lifeTime"), FieldKind::Float);
    EXPECT_EQ(kindOf("chainSaw", "blood"), FieldKind::ObjectRef);
}

}  // namespace
}  // namespace pb
