/*
 * Plays generated clips through the SDL_mixer backend on SDL's dummy driver, so no sound device is
 * needed. The fixture selects the driver, opens the backend and skips the test if it got a
 * different one. Plays of a source's own clip may wait for loading, so tests that count channels
 * first call finishLoading or keep calling update. The last test forces the device to fail and
 * checks the silent fallback.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/wav_info.h"
#include "engine/core/log.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(PB_BINARY_DIR) / "sounds";

// Sets SDL_AUDIODRIVER for one test and puts back what the process had.
class AudioDriver {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not stay valid once the variable is changed.
    explicit AudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // An empty optional means the variable was not set before, so it is removed again instead of
    // being left with some value.
    ~AudioDriver() {
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        audio_ = MixerAudio::open(kSounds);
        // open returns a silent backend when the device cannot be opened, so the cast yields null
        // and the test is skipped instead of failing.
        mixer_ = dynamic_cast<MixerAudio*>(audio_.get());
        if (!mixer_) GTEST_SKIP() << "the dummy audio driver did not open here; nothing to play through";
    }

    const AudioClip& clip(const char* name) {
        const AudioClip* c = audio_->loadClip(name);
        EXPECT_NE(c, nullptr) << name;
        // A missing clip has already failed the check above. The static stand-by gives the
        // returned reference something that outlives the call, so the test can go on.
        static const AudioClip none{"none", 0};
        return c ? *c : none;
    }

    // Declared before audio_ so that the driver is chosen before SetUp opens the device and, as
    // members are destroyed in reverse order, is put back only after the device has closed.
    AudioDriver driver_{"dummy"};
    std::unique_ptr<Audio> audio_;
    // A second view of the object audio_ owns, for calls the Audio interface lacks. It dangles
    // once audio_ is reset.
    MixerAudio* mixer_ = nullptr;
};

TEST_F(MixerAudioTest, LoadsEveryGeneratedClipWithItsLength) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kSounds))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    ASSERT_FALSE(files.empty()) << "no clips in " << kSounds;
    for (const fs::path& file : files) {
        std::string name = file.stem().string();
        const AudioClip* loaded = audio_->loadClip(name);
        ASSERT_NE(loaded, nullptr) << name;
        // Comparing pointers shows that the second load returns the same clip object and not an
        // equal copy.
        EXPECT_EQ(audio_->loadClip(name), loaded) << name << " is loaded once and kept";
        // The expected length is read from the file separately, so the backend is not checked
        // against its own figure.
        auto info = readWavInfo(file);
        ASSERT_TRUE(info) << name;
        EXPECT_NEAR(loaded->length, info->seconds(), 0.01) << name;
    }
}

TEST_F(MixerAudioTest, MissingClipIsNullAndLoggedOnce) {
    // The log is shared by the whole process, so lines from earlier tests are cleared before
    // counting.
    Log::clearTail();
    EXPECT_EQ(audio_->loadClip("noSuchClip"), nullptr);
    EXPECT_EQ(audio_->loadClip("noSuchClip"), nullptr);
    size_t lines = 0;
    for (const auto& line : Log::tail())
        if (line.find("noSuchClip") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(MixerAudioTest, LoopingSourcePlaysUntilStoppedAndRestartsOnItsOwnChannel) {
    AudioSourceId music = audio_->createSource();
    audio_->play(music, clip("music"), true, 0.5f);
    EXPECT_TRUE(audio_->isPlaying(music));
    // The source already reports playing while its clip may still be loading. Finishing the load
    // puts it on a channel, so the second play really has something to restart.
    mixer_->finishLoading();
    audio_->play(music, clip("music"), true, 0.5f);
    EXPECT_EQ(mixer_->playingChannels(), 1) << "playing again restarts, it does not stack";

    audio_->setPaused(true);
    EXPECT_TRUE(audio_->paused());
    EXPECT_TRUE(audio_->isPlaying(music)) << "paused is not stopped";
    audio_->setMasterVolume(0);
    audio_->setMasterVolume(1);
    audio_->setPaused(false);

    audio_->stop(music);
    EXPECT_FALSE(audio_->isPlaying(music));
    EXPECT_EQ(mixer_->playingChannels(), 0);
}

TEST_F(MixerAudioTest, AGroupsVolumeTurnsItsOwnChannelsAlreadySounding) {
    AudioSourceId music = audio_->createSource();
    audio_->setSourceGroup(music, AudioGroup::Music);
    audio_->play(music, clip("music"), true, 1);
    mixer_->finishLoading();
    audio_->playOneShot(audio_->createSource(), clip("explosion"), 1);
    ASSERT_EQ(mixer_->playingChannels(), 2);
    // Both volumes change after the sounds have started, so they must reach channels already in
    // use and not just later plays.
    audio_->setGroupVolume(AudioGroup::Music, 0.5f);
    audio_->setMasterVolume(0.5f);
    // The first play took channel 0, the one-shot channel 1.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    // The master volume halves both channels and the group volume halves only the music. From a
    // maximum of 128, the music ends at 32 and the effect at 64. Passing -1 to Mix_Volume reads
    // the volume without changing it.
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudioTest, OneShotsOverlapAndEndByThemselves) {
    AudioSourceId source = audio_->createSource();
    // Clips of a few tenths of a second, so a test process the machine stalls for a moment still
    // finds them playing when it counts.
    audio_->playOneShot(source, clip("explosion"), 1);
    audio_->playOneShot(source, clip("longExp"), 1);
    EXPECT_EQ(mixer_->playingChannels(), 2);
    // The same clip was started only a moment ago, so this call takes no third channel.
    audio_->playOneShot(source, clip("explosion"), 1);
    EXPECT_EQ(mixer_->playingChannels(), 2) << "a clip started again at once is heard through its first copy";
    EXPECT_TRUE(audio_->isPlaying(source));

    // The bound only keeps a stuck channel from hanging the test.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio_->isPlaying(source) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(audio_->isPlaying(source));
}

TEST_F(MixerAudioTest, ASourcesOneShotsOutliveItAndItsOwnClipDoesNot) {
    AudioSourceId registry = audio_->createSource();
    audio_->playOneShot(registry, clip("longExp"), 1);
    // The one-shot and the source's own clip sound at the same time on separate channels.
    // Destroying the source must end only the second.
    audio_->play(registry, clip("music"), true, 1);
    mixer_->finishLoading();
    ASSERT_EQ(mixer_->playingChannels(), 2);
    audio_->destroySource(registry);
    EXPECT_EQ(mixer_->playingChannels(), 1) << "the click of a button that left the scene rings out";
    EXPECT_FALSE(audio_->isPlaying(registry));
}

TEST_F(MixerAudioTest, WhenEveryChannelIsBusyOneShotsTakeTheOldestOneShotsChannel) {
    std::vector<AudioSourceId> loops;
    // The loops leave exactly two channels free for the four one-shots below. The first two fill
    // them and the other two must replace earlier one-shots, so the total stays at kChannels.
    for (int i = 0; i < MixerAudio::kChannels - 2; ++i) {
        loops.push_back(audio_->createSource());
        audio_->play(loops.back(), clip("music"), true, 1);
    }
    mixer_->finishLoading();
    AudioSourceId shots = audio_->createSource();
    // The names all differ, because a clip repeated at once would be folded into its first copy
    // and take no channel.
    for (const char* effect : {"longExp", "explosion", "impact", "Laser1"})
        audio_->playOneShot(shots, clip(effect), 1);
    EXPECT_EQ(mixer_->playingChannels(), MixerAudio::kChannels);
    for (AudioSourceId loop : loops)
        EXPECT_TRUE(audio_->isPlaying(loop)) << "a source's loop is not taken while one-shots can be";

    // Stopping a source also ends its one-shots, unlike destroying it, so only the loops remain.
    audio_->stop(shots);
    EXPECT_EQ(mixer_->playingChannels(), MixerAudio::kChannels - 2);
}

TEST_F(MixerAudioTest, APlayWaitsForItsClipWithoutHoldingTheCallerAndAStopFirstWins) {
    AudioSourceId music = audio_->createSource(), stopped = audio_->createSource();
    // The pause comes before the plays, so a play that reaches its channel later must still start
    // paused.
    audio_->setPaused(true);
    audio_->play(music, clip("music"), true, 1);
    audio_->play(stopped, clip("music"), true, 1);
    EXPECT_TRUE(audio_->isPlaying(music)) << "as far as the game can tell, it plays";
    // Stopped before any update has run, so this play must be dropped and not start when its clip
    // is ready.
    audio_->stop(stopped);
    // The bound only keeps a stuck decoder from hanging the test.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Plays that wait for a clip are started from update, so the loop has to keep calling it.
    // finishLoading is not used here because the test is about the caller not being held up.
    while (mixer_->playingChannels() == 0 && std::chrono::steady_clock::now() < giveUp) {
        audio_->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(mixer_->playingChannels(), 1);
    EXPECT_EQ(Mix_Paused(0), 1) << "it starts held by the pause that was on when it was asked for";
    EXPECT_TRUE(audio_->isPlaying(music));
    EXPECT_FALSE(audio_->isPlaying(stopped));
}

TEST_F(MixerAudioTest, ClosesWithSourcesStillPlaying) {
    AudioSourceId music = audio_->createSource();
    audio_->play(music, clip("music"), true, 1);
    audio_->playOneShot(audio_->createSource(), clip("explosion"), 1);
    audio_->setPaused(true);
    // Closes the backend with a loop and a one-shot still active and paused. mixer_ pointed into
    // the same object, so it is cleared as well.
    audio_.reset();
    mixer_ = nullptr;

    // The device is free again for the next backend.
    auto again = MixerAudio::open(kSounds);
    // A device still held would have made open fall back to the silent backend, and the cast would
    // give null.
    EXPECT_NE(dynamic_cast<MixerAudio*>(again.get()), nullptr);
}

TEST(MixerAudioFallback, UnopenableDeviceRunsSilentAfterOneLogLine) {
    // This test stands outside the fixture, which would have chosen the dummy driver and opened a
    // device first.
    AudioDriver driver("nonexistent-driver");
    Log::clearTail();
    auto audio = MixerAudio::open(kSounds);
    EXPECT_NE(dynamic_cast<HeadlessAudio*>(audio.get()), nullptr);
    ASSERT_EQ(Log::tail().size(), 1u);
    EXPECT_NE(Log::tail()[0].find("sound off"), std::string::npos) << Log::tail()[0];

    const AudioClip* hit = audio->loadClip("hit");
    ASSERT_NE(hit, nullptr) << "the silent backend still knows the clips";
    AudioSourceId source = audio->createSource();
    // Nothing is checked from here on. The calls only have to run without a device.
    audio->play(source, *hit, false, 1);
    audio->setPaused(true);
    audio->setPaused(false);
}

}  // namespace
}  // namespace pb
