/*
 * Checks which weapon and button objects are active after each selection, and when the flame and
 * spray effects show. The switcher is reached through the type registry: its fields are set and
 * read, and its operations called, by name, so the strings in the tables have to match the
 * registered names. The effect tests reuse that set-up but call the flame and spray components
 * directly.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "game/player/effect_switches.h"
#include "game/player/weapon_switching.h"
#include "player/player_world.h"

namespace pb {
namespace {

using Shown = std::set<std::string>;

// Serves both to wire the switcher and to read it back, so a field left out here would go
// unchecked. ImpStick, Hammer and hammerButton belong to no selector below and have to stay hidden
// throughout.
const char* const kSwitchedFields[] = {
    "Defaultgun",      "Purplegun",          "Redgun",
    "Gassygun",        "clowngun",           "ImpStick",
    "Hammer",          "Speedgun",           "Whitegun",
    "Chainsaw",        "yellowButton",       "blueButton",
    "purpleButton",    "mainpurpleButton",   "fireButton",
    "gassyButton",     "maingassyButton",    "clownButton",
    "mainclownButton", "hammerButton",       "speedButton",
    "whitegunButton",  "mainwhitegunButton",
};

// A switcher wired, through its registered fields, to one object per field named after the field.
class WeaponSwitchingTest : public testing::Test {
protected:
    // Runs no frame, so a test can still change the references before the switcher's first one. A
    // failed assertion in here makes the test framework skip the test's body.
    void SetUp() override {
        type = TypeRegistry::instance().find("weaponSwitching");
        ASSERT_NE(type, nullptr);
        GameObject& o = game.world.CreateObject("weaponSwitcher");
        switcher = &static_cast<weaponSwitching&>(type->add(o));
        for (const char* field : kSwitchedFields) {
            const FieldInfo* info = type->findField(field);
            ASSERT_NE(info, nullptr) << field;
            info->set(*switcher, {&game.world.CreateObject(field)});
        }
    }

    void select(const std::string& operation) { type->findOperation(operation)->call(*switcher, {}); }

    // Goes through the switcher's references and not the world's objects, so a field set to null
    // is left out even though its object still exists.
    Shown shown() const {
        Shown names;
        for (const char* field : kSwitchedFields) {
            GameObject* o = std::get<GameObject*>(type->findField(field)->get(*switcher).value);
            if (o && o->activeSelf()) names.insert(field);
        }
        return names;
    }

    test::PlayerWorld game;
    const ComponentTypeInfo* type = nullptr;
    weaponSwitching* switcher = nullptr;
};

struct SelectorCase {
    std::string operation;
    Shown shown;
};

// Each row lists the complete set of active objects, so anything extra fails as well. The default
// gun has to stay first, since other tests take row 0 for it.
const SelectorCase kSelectors[] = {
    {"defaultgun", {"Defaultgun", "yellowButton", "blueButton"}},
    {"purplegun", {"Purplegun", "purpleButton", "mainpurpleButton"}},
    {"redgun", {"Redgun", "fireButton"}},
    {"gassygun", {"Gassygun", "gassyButton", "maingassyButton"}},
    {"Clowngun", {"clowngun", "clownButton", "mainclownButton"}},
    {"speedgun", {"Speedgun", "speedButton"}},
    {"whitegun", {"Whitegun", "whitegunButton", "mainwhitegunButton"}},
    {"chainsaw", {"Chainsaw"}},
};

TEST_F(WeaponSwitchingTest, TheFirstFrameShowsTheDefaultGun) {
    game.frame();
    EXPECT_EQ(shown(), kSelectors[0].shown);
}

TEST_F(WeaponSwitchingTest, EachSelectorShowsOnlyItsWeaponAndButtons) {
    game.frame();
    for (const SelectorCase& c : kSelectors) {
        SCOPED_TRACE(c.operation);
        select(c.operation);
        EXPECT_EQ(shown(), c.shown);
        // Selecting the weapon already in hand must change nothing; a switch that toggled would
        // hide it here.
        select(c.operation);
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(WeaponSwitchingTest, TheDefaultGunsButtonsComeBackAfterTheChainsaw) {
    game.frame();
    // The chainsaw's row has no buttons, so yellowButton and blueButton have to be switched on
    // again and not merely left on.
    select("chainsaw");
    select("defaultgun");
    EXPECT_EQ(shown(), kSelectors[0].shown);
}

TEST_F(WeaponSwitchingTest, UnsetReferencesAreSkipped) {
    // Cleared before the first frame, so both the start and the selection meet the null. The
    // selection still has to show the two buttons that are set.
    type->findField("Purplegun")->set(*switcher, {static_cast<GameObject*>(nullptr)});
    game.frame();
    select("purplegun");
    EXPECT_EQ(shown(), (Shown{"purpleButton", "mainpurpleButton"}));
}

// The flame and the sprays, with a switcher beside them.
class WeaponEffectSwitchTest : public WeaponSwitchingTest {
protected:
    GameObject& effect(const char* name) { return game.world.CreateObject(name); }
};

TEST_F(WeaponEffectSwitchTest, TheFlameShowsFromFireUntilFireoffWhateverTheSwitcherDoes) {
    GameObject& flame = effect("fire");
    GameObject& particles = effect("fireparticles");
    auto& red = game.world.CreateObject("redGun").AddComponent<redgunControl>();
    red.fire = &flame;
    red.fireparticles = &particles;
    // The effect objects are created active; it is this first frame that hides them.
    game.frame();
    EXPECT_FALSE(flame.activeSelf());
    EXPECT_FALSE(particles.activeSelf());

    red.Fire();
    // Switching weapons while the fire is on must leave both flame objects showing until
    // Fireoff().
    select("defaultgun");
    EXPECT_TRUE(flame.activeSelf());
    EXPECT_TRUE(particles.activeSelf());
    red.Fireoff();
    EXPECT_FALSE(flame.activeSelf());
    EXPECT_FALSE(particles.activeSelf());
}

TEST_F(WeaponEffectSwitchTest, AtMostOneSprayShowsAtATime) {
    GameObject& yellow = effect("yellowparticles");
    GameObject& blue = effect("blueparticles");
    auto& sprays = game.world.CreateObject("clownGun").AddComponent<clowngun>();
    sprays.yellowparticles = &yellow;
    sprays.blueparticles = &blue;
    game.frame();
    EXPECT_FALSE(yellow.activeSelf() || blue.activeSelf());

    sprays.yellowparts();
    EXPECT_TRUE(yellow.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
    // Called without particlesOff() in between, so this call itself has to hide the yellow spray.
    sprays.blueparts();
    EXPECT_FALSE(yellow.activeSelf());
    EXPECT_TRUE(blue.activeSelf());
    sprays.particlesOff();
    EXPECT_FALSE(yellow.activeSelf() || blue.activeSelf());
}

}  // namespace
}  // namespace pb
