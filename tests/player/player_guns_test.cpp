/*
 * Checks the player's guns: where each shot appears, which way and how fast it flies, which sounds
 * play and how soon the next shot may follow. The two-shot guns have a plain shot without a wait
 * and a special shot held back by a fire rate, while the speed gun fires three shots at once under
 * one. Guns are fired directly, without the mana bar, and the copies of the shot templates are
 * then found by name. The last test puts a gun under a real player to see that shots turn with it.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/joystick.h"
#include "game/player/default_controller.h"
#include "game/player/speed_weapon.h"
#include "game/player/two_shot_guns.h"
#include "player/player_world.h"

namespace pb {
namespace {

using test::kUpPointsRight;
using test::ShotTemplate;

// Positions and directions that go through a rotation carry small rounding errors, so an exact
// comparison would fail.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
}

Vec2 velocityOf(const GameObject& shot) {
    return shot.GetComponent<Rigidbody2D>()->velocity();
}

// A gun on a holder with an animator, its plain shot aimed right from (1, 0) and its special shot
// spawned at (0, 2) turned to aim up-left, which the shot must not follow.
class PlayerGunTest : public testing::Test {
protected:
    template <class Gun>
    Gun& placeGun() {
        GameObject& holder = game.animated("gun");
        Gun& gun = holder.AddComponent<Gun>();
        gun.anim = holder.GetComponent<Animator>();
        // The points are children of the gun's holder, so they move and turn with it. The two aim
        // different ways, which lets a test tell which of them a shot followed.
        gun.firePoint = &game.point("firePoint", {1, 0}, kUpPointsRight, &holder);
        gun.firePoint2 = &game.point("firePoint2", {0, 2}, 45, &holder);
        gun.bulletPrefab = plainShot.prefab();
        gun.bulletPrefab2 = specialShot.prefab();
        return gun;
    }
    bool punched(const Behaviour& gun) const {
        return gun.gameObject().GetComponent<Animator>()->GetBool("punch");
    }

    test::PlayerWorld game;
    ShotTemplate plainShot{"plainShot"};
    ShotTemplate specialShot{"specialShot"};
};

struct GunCase {
    const char* name;
    std::vector<std::string> plainSounds;
    std::vector<std::string> specialSounds;
};

// Clips as the audio records them: the effect "laser1" plays the clip "Laser1".
const GunCase kTwoShotGuns[] = {
    {"weapon", {"Laser1"}, {"explosion", "Laser1"}},
    {"whiteWeapon", {"Laser1"}, {"explosion", "Laser1"}},
    {"generalWeaponns", {"Laser1"}, {"explosion", "Laser1"}},
    {"gassygun", {"explosion"}, {"explosion"}},
};

void PrintTo(const GunCase& c, std::ostream* out) {
    *out << c.name;
}

// Each gun is built through the registry, as a scene builds it, so its registration is covered too.
class PlayerGunKindTest : public PlayerGunTest, public testing::WithParamInterface<GunCase> {
protected:
    void SetUp() override {
        type = TypeRegistry::instance().find(GetParam().name);
        ASSERT_NE(type, nullptr);
        GameObject& holder = game.animated("gun");
        // The registry knows the gun only by its name, so it is held as a Behaviour, the base that
        // the four guns share. The fields are then set by name too.
        gun = &static_cast<Behaviour&>(type->add(holder));
        set("anim", {holder.GetComponent<Animator>()});
        set("firePoint", {&game.point("firePoint", {1, 0}, kUpPointsRight, &holder)});
        set("firePoint2", {&game.point("firePoint2", {0, 2}, 45, &holder)});
        set("bulletPrefab", {plainShot.prefab()});
        set("bulletPrefab2", {specialShot.prefab()});
    }
    void set(const char* field, FieldValue value) { type->findField(field)->set(*gun, value); }
    void call(const char* operation) { type->findOperation(operation)->call(*gun, {}); }

    const ComponentTypeInfo* type = nullptr;
    Behaviour* gun = nullptr;
};

TEST_P(PlayerGunKindTest, PlainShotFiresFromTheFirePointAlongItsUpWithItsSounds) {
    call("Shoot");
    ASSERT_EQ(game.countNamed("plainShot"), 1u);
    GameObject& shot = *game.named("plainShot")[0];
    expectNear(shot.position(), {1, 0});
    EXPECT_FLOAT_EQ(shot.rotation(), kUpPointsRight);
    // Turned by -90 degrees, the point's up (0, 1) becomes (1, 0). The template's mass is 1, so an
    // impulse of 20 shows as a velocity of 20.
    expectNear(velocityOf(shot), {20, 0});
    EXPECT_EQ(game.sounds(), GetParam().plainSounds);
    // The punch animation belongs to the special shot, so a plain shot must leave it off.
    EXPECT_FALSE(punched(*gun));
}

TEST_P(PlayerGunKindTest, SpecialShotSpawnsAtTheSecondPointButFliesWhereTheFirstAims) {
    call("Shoot2");
    ASSERT_EQ(game.countNamed("specialShot"), 1u);
    EXPECT_EQ(game.countNamed("plainShot"), 0u);
    GameObject& shot = *game.named("specialShot")[0];
    expectNear(shot.position(), {0, 2});
    EXPECT_FLOAT_EQ(shot.rotation(), 45);
    // The copy keeps the second point's turn of 45 degrees, but its flight comes from the first
    // point. Had it followed its own up, it would fly at about (-14.1, 14.1).
    expectNear(velocityOf(shot), {20, 0});
    EXPECT_EQ(game.sounds(), GetParam().specialSounds);
    EXPECT_TRUE(punched(*gun));
}

INSTANTIATE_TEST_SUITE_P(Guns, PlayerGunKindTest, testing::ValuesIn(kTwoShotGuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerGunTest, ThePlainShotHasNoRateLimit) {
    weapon& gun = placeGun<weapon>();
    for (int i = 0; i < 10; ++i) {
        gun.Shoot();
        // Six frames are 0.1 s, far less than the special shot's wait, and still each press fires.
        game.frames(6);
    }
    EXPECT_EQ(game.countNamed("plainShot"), 10u);
}

TEST_F(PlayerGunTest, TheSpecialShotWaitsForTheFireRate) {
    weapon& gun = placeGun<weapon>();
    gun.Shoot2();
    // The second press comes at 0.45 s, before the 0.5 s are over, and is refused. Four frames
    // later, at about 0.52 s, the third one fires, so a refused press does not start the wait
    // again.
    game.frames(27);  // 0.45 s
    gun.Shoot2();
    EXPECT_EQ(game.countNamed("specialShot"), 1u);
    game.frames(4);
    gun.Shoot2();
    EXPECT_EQ(game.countNamed("specialShot"), 2u);
}

TEST_F(PlayerGunTest, EachGunKeepsItsOwnFireRate) {
    weapon& first = placeGun<weapon>();
    whiteWeapon& second = placeGun<whiteWeapon>();
    first.Shoot2();
    second.Shoot2();
    // Both guns fire copies of the same template, so the count covers the two together. A clock
    // shared between the guns would leave it at 1.
    EXPECT_EQ(game.countNamed("specialShot"), 2u);
}

TEST(PlayerGunClockTest, NoSpecialShotBeforeGameTimeHasStarted) {
    // The plain GameWorld is used because a PlayerWorld starts with game time already past 0.
    test::GameWorld fresh;
    ShotTemplate specialShot{"specialShot"};
    GameObject& holder = fresh.world.CreateObject("gun");
    weapon& gun = holder.AddComponent<weapon>();
    gun.firePoint = &fresh.world.CreateObject("firePoint", &holder);
    gun.firePoint2 = gun.firePoint;
    gun.bulletPrefab2 = specialShot.prefab();
    gun.Shoot2();
    // The two objects are the gun and its fire point; a shot would be a third.
    EXPECT_EQ(fresh.world.objectCount(), 2u);
}

TEST_F(PlayerGunTest, AGunWithoutFirePointsSoundsButFiresNothing) {
    weapon& gun = placeGun<weapon>();
    // Clearing the first point alone stops both shots, since the special shot takes its aim from
    // it. The sounds still play: one for the plain shot, two for the special.
    gun.firePoint = nullptr;
    gun.Shoot();
    gun.Shoot2();
    EXPECT_EQ(game.countNamed("plainShot") + game.countNamed("specialShot"), 0u);
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{"Laser1", "explosion", "Laser1"}));
}

// The speed gun's three points aim three ways.
class SpeedWeaponTest : public testing::Test {
protected:
    void SetUp() override {
        GameObject& holder = game.world.CreateObject("speedGun");
        gun = &holder.AddComponent<speedWeapon>();
        // Turns of -90, 0 and 90 degrees aim the three points right, up and left.
        gun->firePoint1 = &game.point("p1", {1, 0}, kUpPointsRight, &holder);
        gun->firePoint2 = &game.point("p2", {0, 1}, 0, &holder);
        gun->firePoint3 = &game.point("p3", {-1, 0}, 90, &holder);
        gun->bulletPrefab = shots[0].prefab();
        gun->bulletPrefab2 = shots[1].prefab();
        gun->bulletPrefab3 = shots[2].prefab();
    }

    test::PlayerWorld game;
    ShotTemplate shots[3] = {ShotTemplate{"shot1"}, ShotTemplate{"shot2"}, ShotTemplate{"shot3"}};
    speedWeapon* gun = nullptr;
};

TEST_F(SpeedWeaponTest, FiresEachTemplateFromItsOwnPointAlongThatPointsUp) {
    gun->Shoot();
    const Vec2 positions[] = {{1, 0}, {0, 1}, {-1, 0}};
    const Vec2 velocities[] = {{20, 0}, {0, 20}, {-20, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto found = game.named(shots[i].name());
        ASSERT_EQ(found.size(), 1u);
        expectNear(found[0]->position(), positions[i]);
        expectNear(velocityOf(*found[0]), velocities[i]);
    }
    // The three shots share one pair of sounds, not a pair each.
    EXPECT_EQ(game.sounds(), (std::vector<std::string>{"explosion", "Laser1"}));
}

TEST_F(SpeedWeaponTest, TwoPressesWithinTheFireRateFireOnce) {
    gun->Shoot();
    // 20 frames are a third of a second. The refused press adds neither shots nor sounds, so the
    // counts stay at the 3 and 2 of the first burst.
    game.frames(20);
    gun->Shoot();
    size_t fired = 0;
    for (const ShotTemplate& shot : shots) fired += game.countNamed(shot.name());
    EXPECT_EQ(fired, 3u);
    EXPECT_EQ(game.sounds().size(), 2u);
}

// The guns are children of the player, which turns left by a negative x scale: the fire point's up
// must turn with it, or every shot fired facing left would fly right.
TEST(PlayerFacingTest, AShotFiredFacingLeftFliesLeft) {
    test::PlayerWorld game;
    GameObject& stick = game.world.CreateObject("joystick");
    Joystick& joystick = stick.AddComponent<Joystick>();
    GameObject& player = game.build("defaultCharacter", [&](GameObject& o) {
        o.setPosition({3, 0});
        o.AddComponent<Rigidbody2D>();
        auto& controller = o.AddComponent<defaultController>();
        controller.moveSpeed = 5;
        controller.joystick = &joystick;
    });
    GameObject& holder = game.world.CreateObject("gun", &player);
    weapon& gun = holder.AddComponent<weapon>();
    // The point starts to the right of the player, so it has to change sides when the player's
    // scale is mirrored.
    gun.firePoint = &game.point("firePoint", {4, 0}, kUpPointsRight, &holder);
    ShotTemplate shot{"shot"};
    gun.bulletPrefab = shot.prefab();

    joystick.setDeviceAxes({-1, 0});
    game.frame();
    // The stick is released before the shot, so the gun has to follow the facing the player kept
    // and not a stick still held left.
    joystick.setDeviceAxes({0, 0});
    game.frame();
    ASSERT_LT(player.localScale().x, 0);

    gun.Shoot();
    GameObject& fired = *game.named("shot")[0];
    // Measured against the player's own position, so the check holds wherever the player stands by
    // now.
    EXPECT_LT(fired.position().x, player.position().x);
    expectNear(velocityOf(fired), {-20, 0});
}

}  // namespace
}  // namespace pb
