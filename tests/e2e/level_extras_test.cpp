// What the small display and sound components do where the shipped scenes place them: the HUD's pack
// counters, the pause card's packs left, the ally clowns' sprays that an enemy clown puts out, the
// bump of a power pack and the click of hurrying the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/ui/text.h"
#include "game/combat/enemy_receivers.h"
#include "game/ui/particle_ctrl.h"
#include "game/ui/ppck_ct.h"
#include "support/level_session.h"

namespace pb {
namespace {

class LevelExtrasTest : public test::LevelSession {
protected:
    // The cast is unchecked, so it relies on the session's host having been built with
    // HeadlessAudio.
    HeadlessAudio& audio() { return static_cast<HeadlessAudio&>(host.audio()); }
    // Returns null when the template does not load. ASSERT cannot be used in a function that
    // returns a value, so the failure is only recorded here and callers must check the pointer
    // before using it.
    GameObject* place(const char* templateName, Vec2 at) {
        ContentErrors errors;
        Prefab prefab = host.templates().prefab(templateName, errors);
        EXPECT_TRUE(prefab && errors.empty()) << templateName;
        return prefab ? world.Instantiate(prefab, at) : nullptr;
    }
    // A missing object or Text gives a readable placeholder, so the comparison fails with the name
    // in its message instead of crashing.
    std::string label(const char* name) {
        const GameObject* o = world.Find(name);
        const Text* text = o ? o->GetComponent<Text>() : nullptr;
        return text ? text->text : "<no " + std::string(name) + ">";
    }
    std::string pausePacksLeft() {
        const ppckCtRich* counter = world.FindObjectOfType<ppckCtRich>();
        const RichText* text = counter ? counter->powerDisplay.get() : nullptr;
        return text ? text->text : "<no rich counter>";
    }
    // Plays of the source on this object, oldest first.
    std::vector<HeadlessAudio::Play> playsOn(const GameObject& o) {
        // An object without a source gives an empty list, just like a silent one, so an empty
        // result alone does not prove that the source exists.
        const AudioSource* source = o.GetComponent<AudioSource>();
        std::vector<HeadlessAudio::Play> found;
        if (!source) return found;
        for (const HeadlessAudio::Play& p : audio().plays())
            if (p.source == source->sourceId()) found.push_back(p);
        return found;
    }
};

TEST_F(LevelExtrasTest, ThePackCountersFollowAPackBrokenInTheFirstLevel) {
    startLevel(1);
    frames(2);
    EXPECT_EQ(label("runPacks"), "!15!");
    EXPECT_EQ(label("packsLeft"), "3");
    EXPECT_EQ(pausePacksLeft(), "3");

    GameObject* pack = world.FindWithTag("powerPacks");
    ASSERT_NE(pack, nullptr);
    pack->GetComponent<SpawnPointDamage>()->TakeDamage(100000);
    // The pack may take some frames to go after the damage, so this waits up to 300 frames for the
    // count to leave 3. The assertion after it tells a broken pack from a timeout.
    for (int frame = 0; frame < 300 && world.FindGameObjectsWithTag("powerPacks").size() == 3; ++frame)
        frames(1);
    ASSERT_EQ(world.FindGameObjectsWithTag("powerPacks").size(), 2u);
    // Gives the counters time to pick up the new count before their labels are read.
    frames(2);
    EXPECT_EQ(label("runPacks"), "!14!");
    EXPECT_EQ(label("packsLeft"), "2");
    EXPECT_EQ(pausePacksLeft(), "2");
}

TEST_F(LevelExtrasTest, AnEnemyClownPutsTheAllyClownsSpraysOutUntilAnAllyClownReachesIt) {
    ASSERT_NO_FATAL_FAILURE(startEmptyLevel());
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Vec2 start = player->position();
    // The allies start 12 units left of the clown and the player 6, so nothing meets before the
    // sprays are first checked as lit.
    GameObject* ally = place("allies/cclown", start + Vec2{-6, 0});
    GameObject* other = place("allies/bclown", start + Vec2{-6, 3});
    GameObject* clown = place("enemies/clown", start + Vec2{6, 0});
    ASSERT_TRUE(ally && other && clown);
    const particleCtrl* sprays[] = {ally->GetComponent<particleCtrl>(), other->GetComponent<particleCtrl>()};
    ASSERT_TRUE(sprays[0] && sprays[1]);
    // These pointers are taken once and read to the end of the test, which works only while the
    // sprays are switched on and off rather than destroyed.
    const GameObject* spray = sprays[0]->particleEffect.get();
    const GameObject* otherSpray = sprays[1]->particleEffect.get();
    ASSERT_TRUE(spray && otherSpray);
    frames(2);
    EXPECT_TRUE(spray->activeSelf() && otherSpray->activeSelf());

    player->setPosition(clown->position() + Vec2{1.8f, 0});
    frames(2);
    EXPECT_FALSE(spray->activeSelf()) << "the player walking into the clown's spray";
    EXPECT_FALSE(otherSpray->activeSelf());

    // Counted just before the ally moves, so hits from the player's contact do not satisfy the
    // later check.
    const size_t hits = audio().countOf("hit");
    // Only this ally moves, to the side of the clown away from the player. The other stays where
    // it was placed, yet its spray must come back too.
    ally->setPosition(clown->position() + Vec2{-1.8f, 0});
    frames(2);
    EXPECT_TRUE(spray->activeSelf() && otherSpray->activeSelf()) << "an ally clown meeting it";
    EXPECT_GT(audio().countOf("hit"), hits);
}

TEST_F(LevelExtrasTest, APowerPackBumpsWhenThePlayerTouchesItAndNotForAnAlly) {
    ASSERT_NO_FATAL_FAILURE(startEmptyLevel());
    GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    GameObject* pack = place("level/power_pack", player->position() + Vec2{6, 0});
    ASSERT_NE(pack, nullptr);
    // The bump plays from this separate scene object, so its source is the one to watch, not the
    // pack's.
    const GameObject* bump = world.Find("bumpSound");
    ASSERT_NE(bump, nullptr);
    frames(2);

    // The ally comes first, while the list is still empty; after the player's bump, a silent
    // contact could not be told apart so simply.
    ASSERT_NE(place("allies/imp", pack->position() + Vec2{0, 1.3f}), nullptr);
    frames(3);
    EXPECT_TRUE(playsOn(*bump).empty()) << "an ally at the pack";

    player->setPosition(pack->position() + Vec2{-1.25f, 0});
    frames(2);
    const auto plays = playsOn(*bump);
    // Exactly one play over two frames. It also shows that the source exists, so the empty list
    // above meant silence.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "hit");
}

TEST_F(LevelExtrasTest, HurryingTheStoryClicksAndAQuickSecondTapRestartsTheClick) {
    // The scene is loaded directly rather than through startLevel(), so the statics are cleared
    // here first.
    resetGameStatics();
    ASSERT_TRUE(host.scenes().loadFirst("story").empty());
    frames(2);
    const GameObject* click = world.Find("hurryClick");
    ASSERT_NE(click, nullptr);
    press("Space");
    EXPECT_NE(world.Find("continueButton"), nullptr) << "the tap completes the sentence";
    press("Space");
    const auto plays = playsOn(*click);
    // Both taps must click: the one that completes the sentence and the one that follows it.
    ASSERT_EQ(plays.size(), 2u);
    for (const HeadlessAudio::Play& p : plays) {
        EXPECT_EQ(p.clip, "buttonClick");
        EXPECT_FALSE(p.oneShot) << "played on its own source, so the second tap cuts the first";
    }
}

}  // namespace
}  // namespace pb
