/*
 * Checks the sound side of the menus: a mute switch stored under the key MUTED, the click sounds
 * of buttons, and a sound set off by a trigger. A mute test builds a GameRun over the test's own
 * folder, presses the switch, steps a frame, then reads the store, the audio's paused state and
 * which of the two buttons shows. Building a second GameRun over the same folder plays a restart.
 * The button sound tests use one world with its services and read the list of plays the audio
 * recorded.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "game/player/default_controller.h"
#include "game/ui/buttonsounds.h"
#include "game/ui/music_transition.h"
#include "game/ui/mute_manager.h"
#include "game/ui/sfx_manager.h"
#include "game/ui/ui_sound.h"
#include "support/game_world.h"

namespace pb {
namespace {

// One run of the game: a world with its registry and a mute manager whose two buttons start shown,
// over settings read from the folder the previous run saved to.
struct GameRun {
    // The saved settings are loaded and handed to the world before the services and the manager
    // exist, so whatever reads them finds the last run's value. The closing frame comes after both
    // buttons are set, so a test starts from the switch as the manager has drawn it.
    explicit GameRun(const std::filesystem::path& folder) : store(folder) {
        store.load();
        game.world.provide<SettingsStore>(&store);
        game.addServices();
        GameObject& o = game.world.CreateObject("muteManager");
        muteButton = &game.world.CreateObject("muteButton");
        unmuteButton = &game.world.CreateObject("unmuteButton");
        mute = &o.AddComponent<muteManager>();
        mute->muteButton.reset(muteButton);
        mute->unmuteButton.reset(unmuteButton);
        game.frame();
    }
    // Each button shown and the other hidden, as the manager left them.
    bool showsUnmute() const { return unmuteButton->activeSelf() && !muteButton->activeSelf(); }
    bool showsMute() const { return muteButton->activeSelf() && !unmuteButton->activeSelf(); }

    // Declared before game because members are destroyed in reverse order: the world holds a
    // pointer to this store and must go first.
    SettingsStore store;
    test::GameWorld game;
    // The world owns this component and the two objects below; the pointers are good only as long
    // as game lives.
    muteManager* mute;
    GameObject* muteButton;
    GameObject* unmuteButton;
};

class MuteTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart. Clearing it first matters
        // after an aborted run, whose leftover file would otherwise be loaded as a saved setting.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("mute-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    // Runs after the test body has returned, so each GameRun and its store are already gone when
    // the folder is deleted.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(MuteTest, AFirstStartHasSoundAndOffersMute) {
    // The folder was just removed, so nothing is saved and a missing key has to count as sound on.
    GameRun run(folder);
    EXPECT_FALSE(run.game.audio.paused());
    EXPECT_TRUE(run.showsMute());
    SoundManagerScript::PlaySound("impact");
    EXPECT_EQ(run.game.audio.countOf("impact"), 1u);
}

TEST_F(MuteTest, MutingSavesTheKeySilencesEverythingAndTheNextStartIsMuted) {
    {
        GameRun run(folder);
        run.mute->MutePressed();
        run.game.frame();
        EXPECT_EQ(run.store.GetInt("MUTED"), 1);
        EXPECT_TRUE(run.game.audio.paused());
        EXPECT_TRUE(run.showsUnmute());
        EXPECT_EQ(run.game.audio.countOf("proceed"), 0u) << "the mute click falls in the silence";
        SoundManagerScript::PlaySound("impact");
        EXPECT_TRUE(run.game.audio.plays().empty());
        // The next run knows only what is in the folder, so the store is written out before this
        // run ends. Without the file the restart checks would mean nothing, hence the assert.
        ASSERT_TRUE(run.store.save());
    }
    GameRun restarted(folder);
    EXPECT_TRUE(restarted.game.audio.paused());
    EXPECT_TRUE(restarted.showsUnmute());
    SoundManagerScript::PlaySound("impact");
    EXPECT_TRUE(restarted.game.audio.plays().empty());

    // A single press must turn the stored 1 into 0. A manager that had restarted believing the
    // sound was on would write 1 again here.
    restarted.mute->MutePressed();
    restarted.game.frame();
    EXPECT_EQ(restarted.store.GetInt("MUTED"), 0);
    EXPECT_FALSE(restarted.game.audio.paused());
    EXPECT_TRUE(restarted.showsMute());
    EXPECT_EQ(restarted.game.audio.countOf("proceed"), 1u) << "unmuting is heard";
}

TEST_F(MuteTest, TwoSwitchesInOneSceneShowTheSameState) {
    GameRun run(folder);
    // The settings screen's switch beside the corner one.
    GameObject& other = run.game.world.CreateObject("settingsMute");
    GameObject& otherMute = run.game.world.CreateObject("otherMute");
    GameObject& otherUnmute = run.game.world.CreateObject("otherUnmute");
    auto& second = other.AddComponent<muteManager>();
    second.muteButton.reset(&otherMute);
    second.unmuteButton.reset(&otherUnmute);
    run.game.frame();

    second.MutePressed();
    run.game.frame();
    EXPECT_TRUE(run.showsUnmute()) << "the corner switch follows the other";
    // The corner switch itself has not been pressed yet. If it kept a state of its own, this press
    // would mute once more and leave MUTED at 1 instead of 0.
    run.mute->MutePressed();
    run.game.frame();
    EXPECT_EQ(run.store.GetInt("MUTED"), 0) << "one press of the corner switch unmutes";
    EXPECT_FALSE(run.game.audio.paused());
    EXPECT_TRUE(otherMute.activeSelf());
    EXPECT_FALSE(otherUnmute.activeSelf());
}

TEST_F(MuteTest, OnlyOneMeansMuted) {
    for (int saved : {0, 2, -1}) {
        // A separate store writes the value first, and GameRun then loads it from the same folder.
        // The values 2 and -1 would pass a plain nonzero test, so they show that the comparison is
        // with exactly 1.
        SettingsStore store(folder);
        store.SetInt("MUTED", saved);
        ASSERT_TRUE(store.save());
        GameRun run(folder);
        EXPECT_FALSE(run.game.audio.paused()) << saved;
    }
}

class ButtonSoundTest : public testing::Test {
protected:
    void SetUp() override { game.addServices(); }
    // The object and its clip share the name. The caller gets the object and fetches the source
    // from it to bind to a field.
    GameObject& addSource(const char* clip) {
        GameObject& o = game.world.CreateObject(clip);
        o.AddComponent<AudioSource>().clip = clip;
        return o;
    }
    test::GameWorld game;
};

TEST_F(ButtonSoundTest, RegistrySoundsOverlapAndOwnSourcesRestart) {
    GameObject& button = game.world.CreateObject("button");
    auto& registry = button.AddComponent<uiSound>();
    registry.proceedSound();
    registry.proceedSound();
    registry.backSound();
    EXPECT_EQ(game.audio.countOf("proceed"), 2u);
    EXPECT_EQ(game.audio.countOf("back"), 1u);
    // One-shot plays do not cut each other off, which is why two quick presses count as two
    // overlapping sounds.
    EXPECT_TRUE(game.audio.plays()[0].oneShot);

    // Emptying the list makes the indexes below start at the first press of the second component.
    game.audio.clearPlays();
    auto& own = button.AddComponent<buttonsounds>();
    own.proceed.reset(addSource("proceed").GetComponent<AudioSource>());
    own.back.reset(addSource("back").GetComponent<AudioSource>());
    own.proceedbuttonPressed();
    own.proceedbuttonPressed();
    own.backbuttonPressed();
    ASSERT_EQ(game.audio.plays().size(), 3u);
    EXPECT_FALSE(game.audio.plays()[0].oneShot) << "a source's play restarts its clip";
    EXPECT_EQ(game.audio.plays()[0].source, game.audio.plays()[1].source);
    EXPECT_EQ(game.audio.plays()[2].clip, "back");
}

TEST_F(ButtonSoundTest, APressSoundsWhateverTheButtonIsBoundTo) {
    // The button has no binding and no listener, so the sound can come only from the components
    // beside it. Comparing the whole list also fails if one press makes two sounds.
    for (bool back : {false, true}) {
        game.audio.clearPlays();
        GameObject& o = game.world.CreateObject("menuButton");
        auto& button = o.AddComponent<Button>();
        o.AddComponent<uiSound>();
        o.AddComponent<pressSound>().back = back;
        button.Click();
        EXPECT_EQ(game.audio.clipsPlayed(), std::vector<std::string>{back ? "back" : "proceed"});
    }
}

TEST_F(ButtonSoundTest, TheSfxTriggerAnswersThePlayerOnly) {
    GameObject& o = game.world.CreateObject("sfx");
    auto& sfx = o.AddComponent<sfxManager>();
    sfx.hit.reset(addSource("hit").GetComponent<AudioSource>());
    sfx.bg1.reset(addSource("explosion").GetComponent<AudioSource>());
    // The enemy has a collider but no defaultController, and its name differs from the player's
    // too.
    GameObject& enemy = game.world.CreateObject("enemy");
    sfx.OnTriggerEnter2D(enemy.AddComponent<Collider2D>());
    EXPECT_TRUE(game.audio.plays().empty());

    GameObject& player = game.world.CreateObject("defaultCharacter");
    player.AddComponent<defaultController>();
    sfx.OnTriggerEnter2D(player.AddComponent<Collider2D>());
    EXPECT_EQ(game.audio.clipsPlayed(), std::vector<std::string>{"hit"});

    sfx.playbg1();
    sfx.playlaser1();  // no source set: nothing, and no harm
    // The earlier hit is still in the list, so the one clip is counted rather than the whole list
    // compared.
    EXPECT_EQ(game.audio.countOf("explosion"), 1u);
}

}  // namespace
}  // namespace pb
