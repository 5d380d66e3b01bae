/*
 * Pins the names and kinds under which the ally types are registered. The first test hands a table
 * of types with their expected names to expectRegistered, and the second looks up the kind of
 * chosen fields. Content refers to these names as strings, so a changed name would compile and is
 * caught here.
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

// Five types share this list, so a field changed in just one of them needs a list of its own.
const std::vector<std::string> kSeekerFields{"speed", "maxdistance", "anim", "closestEnemy", "enemyContact"};
const std::vector<std::string> kGunFields{"firePoint", "bulletPrefab", "bulletForce", "fireRate"};
const std::vector<std::string> kDamageField{"damage"};

// Case matters: ten of the spawner's fields have a partner in its last list that differs only in
// the first letter, such as gassy and Gassy.
const Registered kAllyTypes[] = {
    {"allySpawner",
     {"allyspawnPoint", "Bclown", "Cclown", "gassy", "imp", "roller", "speed", "spiny", "wizard",
      "Followwizard", "dual", "allyForce"},
     {"bclown", "cclown", "Gassy", "Imp", "Roller", "Speed", "Spiny", "Wizard", "followwizard", "Dual"}},
    {"aid", kSeekerFields, {}},
    {"impAid", kSeekerFields, {}},
    {"gassyAid", kSeekerFields, {}},
    {"rollerAid", kSeekerFields, {}},
    {"yspinyAid", kSeekerFields, {}},
    {"wizardMotion", {"speed", "distance"}, {}},
    {"myimpAttack", {"anim3"}, {}},
    {"mySpinyAttackCheck", {"anim3"}, {}},
    {"mygassygunTrigger", kGunFields, {"shoot"}},
    {"myspeedGun", kGunFields, {"shoot"}},
    {"myClub", kDamageField, {}},
    {"myhammer", kDamageField, {}},
    {"wizardAttack", kDamageField, {}},
};

TEST(AllyRegistrationTest, ContentReachesEveryAllyTypeByItsOwnNames) {
    test::expectRegistered(kAllyTypes);
}

// Has at least one field for each of five kinds: object reference, template, float, component
// reference and int.
TEST(AllyRegistrationTest, FieldsHaveTheKindsContentWrites) {
    EXPECT_EQ(kindOf("allySpawner", "allyspawnPoint"), FieldKind::ObjectRef);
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
