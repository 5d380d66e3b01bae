#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace pb {
namespace {

struct Registered {
    const char* name;
    std::vector<std::string> fields;      // in declared order
    std::vector<std::string> operations;  // all of them
};

const std::vector<std::string> kSliderFields{"maxHealth", "currentHealth", "healthBar", "deathEffect",
                                             "score"};
const std::vector<std::string> kProjectileFields{"hitEffect", "lifeTime", "damage"};
const std::vector<std::string> kTakeDamage{"TakeDamage"};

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
    for (const Registered& r : kCombatTypes) {
        SCOPED_TRACE(r.name);
        const ComponentTypeInfo* info = TypeRegistry::instance().find(r.name);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, operations;
        for (const FieldInfo& f : info->fields) fields.push_back(f.name);
        for (const OperationInfo& o : info->operations) operations.push_back(o.name);
        EXPECT_EQ(fields, r.fields);
        EXPECT_EQ(operations, r.operations);
    }
}

TEST(CombatRegistrationTest, FieldsHaveTheKindsContentWrites) {
    const auto kindOf = [](const char* type, const char* field) {
        return TypeRegistry::instance().find(type)->findField(field)->type.kind;
    };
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
