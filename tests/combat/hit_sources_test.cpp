/*
 * Checks what weapons and projectiles do to the things they touch: which receiver kinds lose
 * health, which sounds play and in what order, and what is left behind. No physics contact is
 * simulated; the tests call OnTriggerEnter2D themselves with the target's collider. Targets get a
 * frame after their receivers are added and before they are struck, since some kinds take up their
 * health only then. The first tests walk through tables with a new world for each row, while the
 * projectile tests share one world per test and count frames of 0.02 seconds to follow lifetimes.
 */
#include <gtest/gtest.h>

#include <set>

#include "combat/combat_world.h"
#include "engine/core/registry.h"
#include "game/combat/contact_weapons.h"
#include "game/combat/projectiles.h"

namespace pb {
namespace {

using test::addReceiver;
using test::CombatWorld;
using test::healthOf;
using Kinds = std::set<ReceiverKind>;

// Returning the base class gives each instance the same function type, so the tables can hold
// sources of different classes as plain function pointers.
template <class Source>
Behaviour& addSource(GameObject& o) {
    return o.AddComponent<Source>();
}

struct CheckListCase {
    // Also the name looked up in the TypeRegistry, so it must match the registered type name
    // exactly.
    const char* source;
    Behaviour& (*add)(GameObject&);
    // The kinds that must lose health; those not listed must keep theirs.
    Kinds damaged;
    std::vector<std::string> sounds;
};

// This and the next constant are copied into kCheckLists during start-up, so they must stay above
// it.
const Kinds kEveryKind(std::begin(test::kAllReceiverKinds), std::end(test::kAllReceiverKinds));
// The saw damages six kinds and sounds once for each, but twice for the boss: 5 + 2 = 7.
const std::vector<std::string> kSevenSi(7, "si");

// The two "metal" sounds of a bullet come from the robot and the alien. The fire gun spares
// speedDamage and rollerDamage, the clown spray spares SpawnPointDamage as well, and the saw
// spares those first two and alienexp.
const CheckListCase kCheckLists[] = {
    {"bullet", addSource<bullet>, kEveryKind, {"metal", "metal"}},
    {"generalBullet", addSource<generalBullet>, kEveryKind, {"metal", "metal"}},
    {"speedBullet", addSource<speedBullet>, kEveryKind, {"metal", "metal"}},
    {"firegun",
     addSource<firegun>,
     {ReceiverKind::robotDamage, ReceiverKind::alienexp, ReceiverKind::enemydamage,
      ReceiverKind::bossImpDamage, ReceiverKind::gassyDamage, ReceiverKind::SpawnPointDamage,
      ReceiverKind::clownDamage},
     {}},
    {"clowngun1",
     addSource<clowngun1>,
     {ReceiverKind::robotDamage, ReceiverKind::alienexp, ReceiverKind::enemydamage,
      ReceiverKind::bossImpDamage, ReceiverKind::gassyDamage, ReceiverKind::clownDamage},
     {"pop"}},
    {"chainSaw",
     addSource<chainSaw>,
     {ReceiverKind::robotDamage, ReceiverKind::enemydamage, ReceiverKind::bossImpDamage,
      ReceiverKind::gassyDamage, ReceiverKind::SpawnPointDamage, ReceiverKind::clownDamage},
     kSevenSi},
};

// One target carries all nine kinds, so a single contact tests a source's whole list. With 1000
// health none of them dies, which keeps death sounds out of the expected ones.
TEST(HitSourceTest, EachSourceDamagesTheKindsOnItsListOncePerContact) {
    for (const CheckListCase& c : kCheckLists) {
        SCOPED_TRACE(c.source);
        CombatWorld game;
        GameObject& target = game.addTarget();
        for (ReceiverKind kind : test::kAllReceiverKinds) addReceiver(target, kind, 1000);
        game.world.CreateObject("base").setTag("powerPacks");  // keeps the roller going
        game.frame();

        // Set as content sets it, so the strike must use the source's own damage.
        Behaviour& source = c.add(game.world.CreateObject("source"));
        // 12 differs from the 30 that the sources deal when nothing is set. A source that ignored
        // the field would leave 970 instead of 988, and one that struck twice would leave 976.
        TypeRegistry::instance().find(c.source)->findField("damage")->set(source, FieldValue{12});
        source.OnTriggerEnter2D(game.colliderOf(target));
        for (ReceiverKind kind : test::kAllReceiverKinds)
            EXPECT_EQ(healthOf(target, kind), c.damaged.count(kind) ? 988 : 1000) << int(kind);
        EXPECT_EQ(game.sounds(), c.sounds);
    }
}

// One contact between a source with its default damage and a target with at most one receiver.
struct ContactCase {
    const char* what;
    Behaviour& (*add)(GameObject&);
    // Empty for a target with a collider alone; health and healthAfter are then not used.
    std::optional<ReceiverKind> receiver;
    int health;
    std::vector<std::string> sounds;
    int healthAfter;
};

// Each step damages first and then plays its sounds, so a death sound comes before the step's own.
const ContactCase kContacts[] = {
    {"bullet kills a robot",
     addSource<bullet>,
     ReceiverKind::robotDamage,
     30,
     {"explosion1", "explosion", "metal"},
     0},
    {"bullet strikes an alien", addSource<bullet>, ReceiverKind::alienexp, 100, {"metal"}, 70},
    {"bullet strikes an enemy", addSource<bullet>, ReceiverKind::enemydamage, 100, {}, 70},
    {"bullet strikes a bare collider", addSource<bullet>, std::nullopt, 0, {}, 0},
    {"clown spray pops at a power pack",
     addSource<clowngun1>,
     ReceiverKind::SpawnPointDamage,
     600,
     {"pop"},
     600},
    {"clown spray pops before the enemy step",
     addSource<clowngun1>,
     ReceiverKind::enemydamage,
     30,
     {"pop", "impact"},
     0},
    {"clown spray pops after the robot step",
     addSource<clowngun1>,
     ReceiverKind::robotDamage,
     30,
     {"explosion1", "explosion", "pop"},
     0},
    {"clown spray pops at nothing", addSource<clowngun1>, std::nullopt, 0, {"pop"}, 0},
    {"fire gun burns a power pack", addSource<firegun>, ReceiverKind::SpawnPointDamage, 600, {}, 570},
    {"chain saw cuts a power pack", addSource<chainSaw>, ReceiverKind::SpawnPointDamage, 600, {"si"}, 570},
    {"chain saw cuts a boss twice as loud",
     addSource<chainSaw>,
     ReceiverKind::bossImpDamage,
     100,
     {"si", "si"},
     70},
};

// The damage is 30, so a health of 30 shows a kill and 100 a strike that leaves 70. The clown
// spray's "pop" comes after a robot's death sounds but before an enemy's "impact", which places it
// between those two steps.
TEST(HitSourceTest, AContactDamagesThenSoundsStepByStep) {
    for (const ContactCase& c : kContacts) {
        SCOPED_TRACE(c.what);
        CombatWorld game;
        GameObject& target = game.addTarget();
        if (c.receiver) addReceiver(target, *c.receiver, c.health);
        game.frame();

        c.add(game.world.CreateObject("source")).OnTriggerEnter2D(game.colliderOf(target));
        EXPECT_EQ(game.sounds(), c.sounds);
        if (c.receiver) {
            EXPECT_EQ(healthOf(target, *c.receiver), c.healthAfter);
        }
    }
}

// The saw stays the same through all contacts, so their order matters: the boss and the robot each
// follow a clown, which shows that the blood is hidden again and not merely never shown.
TEST(HitSourceTest, TheSawsBloodEndsShownOnlyOnAClown) {
    CombatWorld game;
    GameObject& blood = game.world.CreateObject("blood");
    auto& saw = game.world.CreateObject("saw").AddComponent<chainSaw>();
    saw.blood = blood;
    const std::pair<std::optional<ReceiverKind>, bool> contacts[] = {
        {ReceiverKind::clownDamage, true},  {ReceiverKind::bossImpDamage, false},
        {ReceiverKind::clownDamage, true},  {ReceiverKind::robotDamage, false},
        {ReceiverKind::gassyDamage, false}, {std::nullopt, false},
    };
    // The blood must already be hidden after the first frame, before the saw has touched anything.
    game.frame();
    EXPECT_FALSE(blood.activeSelf());
    for (auto [kind, shown] : contacts) {
        // Earlier targets stay in the world but play no part, as only the collider passed in is
        // struck.
        GameObject& target = game.addTarget();
        if (kind) addReceiver(target, *kind, 1000);
        game.frame();
        saw.OnTriggerEnter2D(game.colliderOf(target));
        EXPECT_EQ(blood.activeSelf(), shown) << (kind ? int(*kind) : -1);
    }
}

// ---- projectiles ----

class ProjectileTest : public testing::Test {
protected:
    // Sets the lifetime before the projectile's first frame, because that is when it begins to
    // count.
    template <class P>
    P& addProjectile(float lifeTime, Vec2 position = {1, 2}) {
        GameObject& o = game.world.CreateObject("projectile");
        o.setPosition(position);
        P& p = o.AddComponent<P>();
        p.lifeTime = lifeTime;
        p.hitEffect = game.effect();
        return p;
    }
    GameObject& addEnemy(Vec2 position = {}) {
        GameObject& o = game.addTarget("enemy", position);
        addReceiver(o, ReceiverKind::enemydamage, 100);
        return o;
    }

    // Shared by all passes of a loop within one test, so effects of one pass must be gone before
    // the next pass counts its own.
    CombatWorld game;
};

TEST_F(ProjectileTest, ABulletStopsAtWhatItTouchesAndLeavesOneEffect) {
    for (bool withEnemy : {true, false}) {
        SCOPED_TRACE(withEnemy ? "enemy" : "bare collider");
        GameObject& target = withEnemy ? addEnemy() : game.addTarget();
        // A Ref turns false once its object is destroyed, so it can still be asked afterwards,
        // when a plain reference would dangle.
        Ref<GameObject> shot(addProjectile<bullet>(5).gameObject());
        game.frame(0.02f);
        shot->GetComponent<bullet>()->OnTriggerEnter2D(game.colliderOf(target));
        if (withEnemy) {
            EXPECT_EQ(healthOf(target, ReceiverKind::enemydamage), 70);
        }
        EXPECT_TRUE(game.sounds().empty());
        ASSERT_EQ(game.countNamed("effect"), 1u);
        EXPECT_EQ(game.world.Find("effect")->position(), (Vec2{1, 2}));
        EXPECT_EQ(game.world.Find("effect")->rotation(), 0);

        // The bullet is looked for only after another frame, as its removal need not happen during
        // the contact itself.
        game.frame(0.02f);
        EXPECT_FALSE(shot);
        // With the frame above this makes 24 frames, or 0.48 seconds, and the effect is still
        // there. The 25th frame reaches 0.5 seconds and removes it.
        game.frames(23, 0.02f);
        EXPECT_EQ(game.countNamed("effect"), 1u);
        game.frame(0.02f);
        EXPECT_EQ(game.countNamed("effect"), 0u);
    }
}

// Both contacts arrive with no frame between them, so the bullet object can still receive the
// second one. It has to ignore it, leaving the second enemy at 100 and no second effect.
TEST_F(ProjectileTest, ABulletTouchingTwoEnemiesInOneStepStrikesOnlyTheFirst) {
    GameObject& first = addEnemy();
    GameObject& second = addEnemy({0.2f, 0});
    auto& shot = addProjectile<bullet>(5);
    game.frame(0.02f);
    shot.OnTriggerEnter2D(game.colliderOf(first));
    shot.OnTriggerEnter2D(game.colliderOf(second));
    EXPECT_EQ(healthOf(first, ReceiverKind::enemydamage), 70);
    EXPECT_EQ(healthOf(second, ReceiverKind::enemydamage), 100);
    EXPECT_EQ(game.countNamed("effect"), 1u);
}

TEST_F(ProjectileTest, GeneralAndSpeedBulletsFlyOnUntilTheirLifetimeEnds) {
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "generalBullet" : "speedBullet");
        // The two calls return unrelated types, so both are cast to the common base to give the
        // conditional a single type.
        Behaviour& p = kind == 0 ? static_cast<Behaviour&>(addProjectile<generalBullet>(1))
                                 : static_cast<Behaviour&>(addProjectile<speedBullet>(1));
        Ref<GameObject> shot(p.gameObject());
        game.frame(0.02f);  // the lifetime starts with the first frame
        std::vector<GameObject*> enemies;
        for (float x : {1.0f, 2.0f, 3.0f}) {
            enemies.push_back(&addEnemy({x, 0}));
            game.frame(0.02f);
            // Moved after the frame and right before the contact, so that the effect appears at
            // this enemy's place.
            shot->setPosition({x, 0});
            p.OnTriggerEnter2D(game.colliderOf(*enemies.back()));
        }
        // 70 means one strike of 30 each, so neither an earlier nor a later contact reached the
        // same enemy twice.
        for (GameObject* enemy : enemies) EXPECT_EQ(healthOf(*enemy, ReceiverKind::enemydamage), 70);
        EXPECT_EQ(game.countNamed("effect"), 3u);
        // Three effects share the name, and the one found is that of the first contact, at x = 1.
        EXPECT_EQ(game.world.Find("effect")->position(), (Vec2{1, 0}));

        // With the 4 frames above this makes 50. The first only starts the clock, so 49 steps, or
        // 0.98 seconds, have passed and the projectile still flies. The next frame completes the
        // full second.
        game.frames(46, 0.02f);
        EXPECT_TRUE(shot);
        game.frame(0.02f);
        EXPECT_FALSE(shot);
    }
}

// No contact takes place here, so the lifetime alone must remove all three, and a value of zero
// must not mean that they live for ever.
TEST_F(ProjectileTest, ALifetimeOfZeroEndsTheProjectileRightAfterItsFirstFrame) {
    const Ref<GameObject> shots[] = {addProjectile<bullet>(0).gameObject(),
                                     addProjectile<generalBullet>(0).gameObject(),
                                     addProjectile<speedBullet>(0).gameObject()};
    game.frame();
    for (const auto& shot : shots) EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace pb
