// The shipped menus and levels share one music object: it survives every load, and the copies the
// later scenes hold never sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/frontend.h"
#include "engine/game_host.h"
#include "game/game_types.h"
#include "game/ui/music_transition.h"

namespace pb {
namespace {

// Runs the shipped scenes without sound hardware and follows the menu music from the main menu
// through the level select and a level, and back again. Each load asks for a scene and then plays
// a few frames, and the evidence is the list of plays kept by the headless audio, where each play
// names its source. The music object is reached through a static, so the game's statics are reset
// before the host is built and again after it is gone.
class MusicAcrossScenesTest : public testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        auto headless = std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds");
        // Taken before the move below: the host owns the audio from then on, so this pointer is
        // good only while the host lives.
        audio = headless.get();
        host = std::make_unique<GameHost>(GameHost::Options{PB_SOURCE_DIR "/content", 1, {}},
                                          std::move(headless));
        ASSERT_TRUE(host->ok());
        // The clock belongs to the host's world, so it can be set only once the host exists. It is
        // set before the first scene loads and can start a sound.
        audio->setClock(&host->world().time());
        ASSERT_TRUE(host->scenes().loadFirst("main_menu").empty());
        frontend = std::make_unique<Frontend>(*host);
        frames(3);
    }
    void TearDown() override {
        // The frontend was built on the host, so it goes first.
        frontend.reset();
        host.reset();
        resetGameStatics();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frontend->frame(1.0f / 60);
    }
    void load(const char* scene) {
        host->scenes().LoadScene(scene);
        frames(3);
        ASSERT_EQ(host->scenes().activeScene(), scene);
    }

    HeadlessAudio* audio = nullptr;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<Frontend> frontend;
};

TEST_F(MusicAcrossScenesTest, OneMusicObjectSurvivesThreeLoadsAndItsCopiesNeverSound) {
    musicTransition* first = musicTransition::instance.get();
    ASSERT_NE(first, nullptr);
    // Remembered as the mark of the original: a play from any other source must come from a copy.
    const AudioSourceId source = first->gameObject().GetComponent<AudioSource>()->sourceId();
    ASSERT_EQ(audio->countOf("menuTheme"), 1u);

    load("level_select");
    load("level1");
    load("main_menu");

    EXPECT_EQ(musicTransition::instance.get(), first);
    // The copies in later scenes must be gone, not just silent.
    EXPECT_EQ(host->world().FindObjectsOfType<musicTransition>().size(), 1u);
    for (const HeadlessAudio::Play& play : audio->plays()) {
        if (play.clip == "menuTheme" || play.clip == "music") {
            EXPECT_EQ(play.source, source) << play.clip << " at " << play.time << " came from a copy";
        }
    }
    EXPECT_EQ(audio->countOf("menuTheme"), 2u) << "the menus keep their tune; back from the level it returns";
    EXPECT_EQ(audio->countOf("music"), 1u) << "the level's copy hands its tune over";
    EXPECT_TRUE(audio->isPlaying(source));
}

}  // namespace
}  // namespace pb
