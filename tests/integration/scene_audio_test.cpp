// The sound of the shipped scenes: the menus and levels share one music object, which survives every
// load while the copies the later scenes hold never sound; every scene restores the saved mute.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/platform/settings_store.h"
#include "game/game_types.h"
#include "game/ui/music_transition.h"

namespace pb {
namespace {

// Plays shipped scenes on a real host whose HeadlessAudio records what was played, from which
// source and when. start() prepares a data folder with the saved mute, builds the host and the
// frontend over it and enters a scene; load() then changes scene inside that running game. The
// tests read results through the raw audio pointer, which is valid only while the host that owns
// the audio lives. The frontend refers to the host, so it is always released first.
class SceneAudioTest : public testing::Test {
protected:
    // Starts the game in `scene` over a data folder of this test's own, saved muted or not.
    void start(const char* scene, bool muted = false) {
        resetGameStatics();
        const std::filesystem::path data =
            std::filesystem::path(testing::TempDir()) /
            ("scene-audio-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears the folder before anything is saved, so settings from an earlier start in the
        // same test or an earlier run don't leak in.
        std::filesystem::remove_all(data);
        {
            // The store lives only in this block: the mute is on disk and the store gone before
            // the host opens the same folder.
            SettingsStore saved(data);
            saved.SetInt("MUTED", muted ? 1 : 0);
            ASSERT_TRUE(saved.save());
        }
        auto headless = std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds");
        // Taken before ownership moves into the host, since the unique_ptr is empty afterwards.
        audio = headless.get();
        host = std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/content", 1, data},
                                          std::move(headless));
        ASSERT_TRUE(host->ok());
        // The clock belongs to the host's world, so it can be set only once the host exists. It
        // comes before the first scene so that opening sounds are timed by it too.
        audio->setClock(&host->world().time());
        ASSERT_TRUE(host->scenes().loadFirst(scene).empty());
        frontend = std::make_unique<Frontend>(*host);
        frames(3);
    }
    void TearDown() override {
        frontend.reset();
        host.reset();
        resetGameStatics();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frontend->frame(1.0f / 60);
    }
    void load(const char* scene) {
        // Frames have to run before the new scene is checked, since the request alone doesn't
        // promise that it is active.
        host->scenes().LoadScene(scene);
        frames(3);
        ASSERT_EQ(host->scenes().activeScene(), scene);
    }

    HeadlessAudio* audio = nullptr;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Frontend> frontend;
};

TEST_F(SceneAudioTest, OneMusicObjectSurvivesThreeLoadsAndItsCopiesNeverSound) {
    start("main_menu");
    musicTransition* first = musicTransition::instance.get();
    ASSERT_NE(first, nullptr);
    // Noted before any load, so that later plays can be matched to the original object's source.
    const AudioSourceId source = first->gameObject().GetComponent<AudioSource>()->sourceId();
    ASSERT_EQ(audio->countOf("menuTheme"), 1u);

    load("level_select");
    load("level1");
    load("main_menu");

    // The same address together with a single object in the world shows that the first one was
    // kept, not replaced by a scene's copy.
    EXPECT_EQ(musicTransition::instance.get(), first);
    EXPECT_EQ(host->world().FindObjectsOfType<musicTransition>().size(), 1u);
    // Goes through the whole play history, so a copy that sounded briefly before being removed is
    // caught too. Other clips are skipped, as they may come from other sources.
    for (const HeadlessAudio::Play& play : audio->plays()) {
        if (play.clip == "menuTheme" || play.clip == "music") {
            EXPECT_EQ(play.source, source) << play.clip << " at " << play.time << " came from a copy";
        }
    }
    EXPECT_EQ(audio->countOf("menuTheme"), 2u) << "the menus keep their tune; back from the level it returns";
    EXPECT_EQ(audio->countOf("music"), 1u) << "the level's copy hands its tune over";
    EXPECT_TRUE(audio->isPlaying(source));
}

TEST_F(SceneAudioTest, EveryScenesStartRestoresTheSavedMute) {
    for (const char* scene : {"main_menu", "level_select", "level1"}) {
        SCOPED_TRACE(scene);
        start(scene, true);
        EXPECT_TRUE(audio->paused());
        // start() replaces the host before the frontend, so without this the old frontend would be
        // left referring to a destroyed host on the next pass.
        frontend.reset();
        host.reset();
    }
    start("main_menu", true);
    EXPECT_TRUE(host->world().Find("unmuteButton")) << "the menu offers to unmute";
    EXPECT_FALSE(host->world().Find("muteButton"));
}

}  // namespace
}  // namespace pb
