// The player's options: read back with their defaults where the saved value is missing or out of
// range, changed a step at a time on the settings screen, saved at once and heard at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shared/player_options.h"
#include "game/ui/settings_screen.h"
#include "game/ui/volume_options.h"
#include "support/game_world.h"

namespace pb {
namespace {

namespace po = player_options;

// Checks the options at two levels, over a SettingsStore in a folder made for each test. Some
// checks write keys and read them back through po::read or po::aimMode; others call the
// settingsScreen's step, toggle and cycle methods and look at the store, the texts, the audio
// volumes and a second store loaded from the folder. The folder is emptied before a store opens on
// it and removed once that store is gone, so the derived fixture calls this SetUp first and this
// TearDown last.
class PlayerOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        // name() leaves out the suite, so test names have to differ across both fixtures for their
        // folders to differ.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("options-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left; a folder that does not exist is no error
        // here.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(PlayerOptionsTest, SavedValuesOutsideTheirRangeReadAsTheDefaults) {
    const po::Options defaults = po::read(nullptr);
    EXPECT_FLOAT_EQ(defaults.musicVolume, po::kDefaultMusicVolume);
    EXPECT_TRUE(defaults.screenShake);
    EXPECT_FALSE(defaults.leftHanded);

    // Local to the test body, so it is destroyed before TearDown removes its folder.
    SettingsStore store(folder);
    store.SetFloat(po::kMusicVolumeKey, 1.5f);
    store.SetFloat(po::kEffectsVolumeKey, -0.2f);
    store.SetInt(po::kScreenShakeKey, 7);
    store.SetFloat(po::kButtonScaleKey, 3);
    // A plain non-zero test would read -1 as true; the false expected below shows that it is
    // refused.
    store.SetInt(po::kLeftHandedKey, -1);
    const po::Options bad = po::read(&store);
    EXPECT_FLOAT_EQ(bad.musicVolume, po::kDefaultMusicVolume);
    EXPECT_FLOAT_EQ(bad.effectsVolume, po::kDefaultEffectsVolume);
    EXPECT_TRUE(bad.screenShake);
    EXPECT_FLOAT_EQ(bad.buttonScale, po::kDefaultButtonScale);
    EXPECT_FALSE(bad.leftHanded);

    // `--set` writes a whole number as an int: it counts, whichever type the key is read as.
    store.SetInt(po::kMusicVolumeKey, 0);
    store.SetFloat(po::kScreenShakeKey, 0);
    // This is also the smallest scale, shown as 75% on the screen, so the range includes its lower
    // end.
    store.SetFloat(po::kButtonScaleKey, 0.75f);
    store.SetInt(po::kFloatingJoystickKey, 1);
    const po::Options good = po::read(&store);
    EXPECT_FLOAT_EQ(good.musicVolume, 0);
    EXPECT_FALSE(good.screenShake);
    EXPECT_FLOAT_EQ(good.buttonScale, 0.75f);
    EXPECT_TRUE(good.floatingJoystick);
}

// A settings screen as the panel has it, over a store in its own folder.
class SettingsScreenTest : public PlayerOptionsTest {
protected:
    void SetUp() override {
        PlayerOptionsTest::SetUp();
        store = std::make_unique<SettingsStore>(folder);
        // The world gets a plain pointer and the fixture keeps ownership, which is why TearDown
        // has to withdraw it.
        game.world.provide<SettingsStore>(store.get());
        game.addServices();
        GameObject& o = game.world.CreateObject("settingsPanel");
        screen = &o.AddComponent<settingsScreen>();
        screen->musicSlider.reset(&game.world.CreateObject("musicSlider").AddComponent<Slider>());
        screen->musicText.reset(&game.world.CreateObject("musicValue").AddComponent<Text>());
        screen->buttonScaleText.reset(&game.world.CreateObject("buttonScaleValue").AddComponent<Text>());
        screen->screenShakeText.reset(&game.world.CreateObject("shake").AddComponent<Text>());
        screen->joystickText.reset(&game.world.CreateObject("joystick").AddComponent<Text>());
        screen->aimModeText.reset(&game.world.CreateObject("aimMode").AddComponent<Text>());
        screen->damageNumbersText.reset(&game.world.CreateObject("damageNumbers").AddComponent<Text>());
        // One frame with everything bound, so the tests can read texts such as "70%" and "Fixed"
        // before doing anything.
        game.frame();
    }
    void TearDown() override {
        // The world is a member and outlives the store, so it must let go of the pointer before
        // the reset.
        game.world.provide<SettingsStore>(nullptr);
        store.reset();  // its last write done before the folder goes
        PlayerOptionsTest::TearDown();
    }
    // What the next start of the game would read, once the writes handed over so far are done.
    po::Options savedOnDisk() const {
        store->flush();
        // A second store knows only what reached the folder, so a value held just in the first
        // one's memory would not pass.
        SettingsStore reread(folder);
        reread.load();
        return po::read(&reread);
    }

    std::unique_ptr<SettingsStore> store;
    test::GameWorld game;
    settingsScreen* screen = nullptr;
};

TEST_F(SettingsScreenTest, VolumeStepsStayOnTheirGridAndInsideTheRangeAndAreSavedAtOnce) {
    EXPECT_EQ(screen->musicText->text, "70%");
    // From 0.7, five steps of 0.1 would give 1.2, so the last two have to be held at 1.
    for (int i = 0; i < 5; ++i) screen->StepMusicVolume(po::kVolumeStep);
    EXPECT_FLOAT_EQ(po::read(store.get()).musicVolume, 1) << "stops at full";
    // Ten steps down from 1 reach 0, and three up give 0.3. The comparison allows only a few units
    // in the last place, so rounding errors must not add up over the steps.
    for (int i = 0; i < 10; ++i) screen->StepMusicVolume(-po::kVolumeStep);
    for (int i = 0; i < 3; ++i) screen->StepMusicVolume(po::kVolumeStep);
    EXPECT_FLOAT_EQ(po::read(store.get()).musicVolume, 0.3f) << "no float drift after thirteen steps";
    EXPECT_EQ(screen->musicText->text, "30%");
    EXPECT_FLOAT_EQ(screen->musicSlider->value, 0.3f);
    EXPECT_FLOAT_EQ(savedOnDisk().musicVolume, 0.3f) << "written without waiting for the delayed save";

    for (int i = 0; i < 4; ++i) screen->StepButtonScale(po::kButtonScaleStep);
    EXPECT_FLOAT_EQ(po::read(store.get()).buttonScale, po::kMaxButtonScale);
    // Four steps have to span the whole range from largest to smallest; a finer step or a wider
    // range needs more rounds here.
    for (int i = 0; i < 4; ++i) screen->StepButtonScale(-po::kButtonScaleStep);
    EXPECT_FLOAT_EQ(po::read(store.get()).buttonScale, po::kMinButtonScale);
    EXPECT_EQ(screen->buttonScaleText->text, "75%");
}

TEST_F(SettingsScreenTest, VolumesAreHeardAtOnceOnTheMusicAndTheEffectsApart) {
    GameObject& music = game.world.CreateObject("music");
    AudioSource& tune = music.AddComponent<AudioSource>();
    tune.music = true;
    tune.clip = "menuTheme";
    // Music goes from 0.7 to 0.2 and effects from 1 to 0.7. No frame runs before the group volumes
    // are checked, so each call has to pass its volume on itself.
    screen->StepMusicVolume(-0.5f);
    screen->StepEffectsVolume(-0.3f);
    EXPECT_FLOAT_EQ(game.audio.groupVolume(AudioGroup::Music), 0.2f);
    EXPECT_FLOAT_EQ(game.audio.groupVolume(AudioGroup::Effects), 0.7f);
    tune.Play();
    SoundManagerScript::PlaySound("impact");
    const auto& plays = game.audio.plays();
    // Stops the test here if fewer than two sounds were recorded, as size() - 2 would wrap round
    // below. Counting from the end keeps earlier sounds from shifting the two just played.
    ASSERT_GE(plays.size(), 2u);
    EXPECT_EQ(plays[plays.size() - 2].group, AudioGroup::Music);
    EXPECT_FLOAT_EQ(plays[plays.size() - 2].groupVolume, 0.2f);
    EXPECT_EQ(plays.back().group, AudioGroup::Effects);
    EXPECT_FLOAT_EQ(plays.back().groupVolume, 0.7f);
}

TEST_F(SettingsScreenTest, SwitchesFlipTheirSavedFlagAndSayWhatTheyAre) {
    EXPECT_EQ(screen->screenShakeText->text, "On");
    EXPECT_EQ(screen->joystickText->text, "Fixed");
    // Screen shake and damage numbers start on and flip to 0; the other three start off and flip
    // to 1, so both directions are covered.
    screen->ToggleScreenShake();
    screen->ToggleFloatingJoystick();
    screen->ToggleLeftHanded();
    screen->ToggleReduceFlashes();
    EXPECT_EQ(screen->damageNumbersText->text, "On");
    screen->ToggleDamageNumbers();
    // The fallback of -1 is neither flag value, so a key that was never written cannot pass for an
    // "off".
    EXPECT_EQ(store->GetInt(po::kScreenShakeKey, -1), 0);
    EXPECT_EQ(store->GetInt(po::kDamageNumbersKey, -1), 0);
    EXPECT_EQ(store->GetInt(po::kFloatingJoystickKey, -1), 1);
    EXPECT_EQ(store->GetInt(po::kLeftHandedKey, -1), 1);
    EXPECT_EQ(store->GetInt(po::kReduceFlashesKey, -1), 1);
    EXPECT_EQ(screen->screenShakeText->text, "Off");
    EXPECT_EQ(screen->joystickText->text, "Floating");
    EXPECT_EQ(screen->damageNumbersText->text, "Off");
    EXPECT_FALSE(savedOnDisk().screenShake);
    screen->ToggleScreenShake();
    EXPECT_TRUE(savedOnDisk().screenShake);

    // A value set elsewhere (another switch, a hand-edited file) shows on the next frame.
    store->SetInt(po::kFloatingJoystickKey, 0);
    // The toggles update their texts within the call, but this value went straight to the store,
    // so the screen has to pick it up in its frame.
    game.frame();
    EXPECT_EQ(screen->joystickText->text, "Fixed");
}

TEST_F(SettingsScreenTest, AFreshSceneStartsAtTheSavedVolumes) {
    store->SetFloat(po::kMusicVolumeKey, 0.4f);
    store->SetFloat(po::kEffectsVolumeKey, 9);
    // No frame follows, so the component has to set both group volumes while it is being added.
    // The 9 is out of range and gives way to the default.
    game.world.CreateObject("SoundManager").AddComponent<savedVolumes>();
    EXPECT_FLOAT_EQ(game.audio.groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(game.audio.groupVolume(AudioGroup::Effects), po::kDefaultEffectsVolume);
}

// The aim setting goes round its four modes; a save from before it, with only the old assist switch
// on, reads as assist until the mode is chosen.
TEST_F(SettingsScreenTest, TheAimModeCyclesAndAnOlderAssistSwitchReadsAsAssist) {
    EXPECT_EQ(screen->aimModeText->text, "Facing");
    store->SetInt(po::kAimAssistKey, 1);
    game.frame();
    EXPECT_EQ(screen->aimModeText->text, "Assist");
    // Starting from Assist, four presses go once round and end on Assist again. The old switch is
    // still 1 when the third press gives "Facing", so a chosen mode has to win over it.
    for (const char* next : {"Auto", "Twin-stick", "Facing", "Assist"}) {
        screen->CycleAimMode();
        EXPECT_EQ(screen->aimModeText->text, next);
    }
    EXPECT_EQ(savedOnDisk().aimMode, po::AimMode::Assist);
    // 4 and -1 lie outside the four modes and 1.5 between two. Each reads as if no mode were
    // chosen, so the old switch, still on, gives Assist.
    for (float bad : {4.0f, -1.0f, 1.5f}) {
        store->SetFloat(po::kAimModeKey, bad);
        EXPECT_EQ(po::aimMode(store.get()), po::AimMode::Assist) << bad << " is no mode";
    }
    // The mode key still holds 1.5, so the answer again comes from the old switch, and turning
    // that off gives Facing.
    store->SetInt(po::kAimAssistKey, 0);
    EXPECT_EQ(po::aimMode(store.get()), po::AimMode::Facing);
}

}  // namespace
}  // namespace pb
