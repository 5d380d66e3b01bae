/*
 * Checks the mana pool that pays for the special shots of four guns and shows its level as the
 * fill of an image. A test sets the pool's size and runs one frame to fill it, then pays through
 * the mana bar, which takes the cost and asks the matching gun to fire. Shots are counted by the
 * name of their template, so each one can be traced to its gun. Further frames move game time on,
 * which drives both the refill and the guns' fire rate.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "game/player/mana_bar.h"
#include "player/player_world.h"

namespace pb {
namespace {

using test::ShotTemplate;

// A mana bar wired to the four two-shot guns, each of whose special shots has a template of its own,
// and to a HUD fill image.
class ManaBarTest : public testing::Test {
protected:
    // No frame runs here, because the pool's size has to be set before the first one; start() does
    // both.
    void SetUp() override {
        fill = &game.world.CreateObject("manaFill").AddComponent<Image>();
        GameObject& o = game.world.CreateObject("manaBar");
        mana = &o.AddComponent<manaBar>();
        mana->WP = &gun<weapon>(specials[0]);
        mana->pupplegun = &gun<generalWeaponns>(specials[1]);
        mana->gg = &gun<gassygun>(specials[2]);
        mana->ww = &gun<whiteWeapon>(specials[3]);
        mana->manabar = fill;
    }

    template <class Gun>
    Gun& gun(const ShotTemplate& special) {
        GameObject& holder = game.world.CreateObject(special.name() + "Gun");
        Gun& g = holder.AddComponent<Gun>();
        g.firePoint = &game.point("firePoint", {}, 0, &holder);
        // Both points are the same object, since where a shot appears does not matter here. The
        // plain shot's prefab stays unset, as paying mana fires the special shot.
        g.firePoint2 = g.firePoint;
        g.bulletPrefab2 = special.prefab();
        return g;
    }

    // Starts the pool at `size`, full.
    void start(float size) {
        mana->myMana = size;
        game.frame();
    }
    // Counts the shots of all four guns together, which shows up a payment that fires a second gun
    // as well.
    size_t specialShots() const {
        size_t n = 0;
        for (const ShotTemplate& s : specials) n += game.countNamed(s.name());
        return n;
    }

    test::PlayerWorld game;
    // Each prefab holds the address of its template, so the templates must stay in place while the
    // guns can fire. The order is the one in which SetUp wires the guns.
    ShotTemplate specials[4] = {ShotTemplate{"WP"}, ShotTemplate{"pupplegun"}, ShotTemplate{"gg"},
                                ShotTemplate{"ww"}};
    Image* fill = nullptr;
    manaBar* mana = nullptr;
};

TEST_F(ManaBarTest, StartsFullAndLeavesTheImageAsTheSceneSetIt) {
    // Half is a value the bar would not write for a full pool, so a needless write to the image
    // would show.
    fill->setFillAmount(0.5f);
    start(80);
    EXPECT_FLOAT_EQ(mana->currentMana(), 80);
    game.frames(60);
    EXPECT_FLOAT_EQ(mana->currentMana(), 80);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

struct PaymentCase {
    float left;
    float cost;
    float leftAfter;
    bool fires;
};
void PrintTo(const PaymentCase& c, std::ostream* out) {
    *out << c.cost << " of " << c.left;
}

class ManaPaymentTest : public ManaBarTest, public testing::WithParamInterface<PaymentCase> {};

TEST_P(ManaPaymentTest, PaysOnlyWhatThePoolHolds) {
    start(GetParam().left);
    mana->ReduceMana(GetParam().cost);
    EXPECT_FLOAT_EQ(mana->currentMana(), GetParam().leftAfter);
    EXPECT_EQ(game.countNamed("WP"), GetParam().fires ? 1u : 0u);
    // A refused payment has paid 0, so the fill is expected at 1. Paying 25 out of 30 leaves it at
    // 1 - 25/30, about 0.17.
    const float paid = GetParam().left - GetParam().leftAfter;
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1 - paid / GetParam().left);
}

// The costs lie below, exactly at and just above what the pool holds. A cost equal to the pool is
// still paid and empties it.
INSTANTIATE_TEST_SUITE_P(Costs, ManaPaymentTest,
                         testing::Values(PaymentCase{30, 25, 5, true}, PaymentCase{25, 25, 0, true},
                                         PaymentCase{24, 25, 24, false}));

TEST_F(ManaBarTest, EachPaymentOperationFiresItsOwnGun) {
    const char* operations[] = {"ReduceMana", "ReducepupppleMana", "ReducegassyMana", "ReducewhiteMana"};
    const ComponentTypeInfo& type = *TypeRegistry::instance().find("manaBar");
    start(100);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(operations[i]);
        // Each operation is called by its registered name, with the cost as its argument. No frame
        // runs between the calls, so nothing refills and four payments of 10 leave 60.
        type.findOperation(operations[i])->call(*mana, OpArg{10.0f});
        EXPECT_EQ(game.countNamed(specials[i].name()), 1u);
        EXPECT_EQ(specialShots(), size_t(i + 1));
    }
    EXPECT_FLOAT_EQ(mana->currentMana(), 60);
}

TEST_F(ManaBarTest, AnEarlyPressStillPaysButFiresNothing) {
    start(100);
    mana->ReduceMana(10);
    game.frames(12);  // 0.2 s, within the gun's 0.5 s
    mana->ReduceMana(10);
    EXPECT_EQ(specialShots(), 1u);
    // The first payment leaves 90, and 0.2 s of refill at 2 a second adds 0.4. The second payment
    // takes 10 although the gun refuses to fire, which leaves 80.4.
    EXPECT_NEAR(mana->currentMana(), 80.4f, 1e-3f);
}

TEST_F(ManaBarTest, RefillsTwoPercentOfThePoolPerSecond) {
    start(100);
    mana->ReduceMana(60);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    game.frames(600);  // 10 s
    // 40 are left after the payment, and ten seconds at 2 a second add 20. The tolerance allows
    // for rounding over 600 small additions.
    EXPECT_NEAR(mana->currentMana(), 60, 1e-2f);
    EXPECT_NEAR(fill->fillAmount(), 0.6f, 1e-4f);
}

TEST_F(ManaBarTest, StopsRefillingWhenFull) {
    start(50);
    mana->ReduceMana(1);  // two percent of the pool: one second to refill
    // 90 frames are 1.5 s, half a second more than the refill needs; without a stop at the top the
    // pool would reach 50.5.
    game.frames(90);
    EXPECT_FLOAT_EQ(mana->currentMana(), 50);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

TEST_F(ManaBarTest, DoesNotRefillDuringAPause) {
    start(100);
    mana->ReduceMana(50);
    // With game time stopped the frames still run. Counted in real time, these 120 would add 4 to
    // the pool.
    game.world.time().timeScale = 0;
    game.frames(120);
    EXPECT_FLOAT_EQ(mana->currentMana(), 50);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace pb
