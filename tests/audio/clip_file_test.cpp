#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/clip_file.h"
#include "engine/audio/wav_info.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(PB_BINARY_DIR) / "sounds";
const std::vector<std::string> kLongClips = {"music", "menuTheme", "longExp"};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The long clips are played from their Ogg Vorbis files, which last exactly as long as the WAV they
// were encoded from (the game's timings and the browser's match the native run's only then), and
// which SDL_mixer decodes to as many samples.
TEST(ClipFile, LongClipsAreTheOggFilesAndLastAsLongAsTheirWav) {
    ASSERT_EQ(SDL_setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    const bool mixer =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    for (const std::string& name : kLongClips) {
        std::string error;
        std::optional<ClipFile> clip = findClipFile(kSounds, name, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->path.extension(), ".ogg") << name;
        std::optional<WavInfo> wav = readWavInfo(kSounds / (name + ".wav"));
        ASSERT_TRUE(wav) << name;
        EXPECT_FLOAT_EQ(clip->seconds, wav->seconds()) << name;
        if (!mixer) continue;
        Mix_Chunk* chunk = Mix_LoadWAV(clip->path.string().c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        EXPECT_NEAR(double(chunk->alen) / (44100.0 * 4), wav->seconds(), 0.01) << name;
        Mix_FreeChunk(chunk);
    }
    if (mixer) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(ClipFile, ShortClipsStayWav) {
    std::optional<ClipFile> clip = findClipFile(kSounds, "hit");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->path.extension(), ".wav");
}

// A broken or foreign file in place of a clip is refused with the file and the reason, never read
// past its end.
TEST(ClipFile, RefusesFilesThatAreNoOggVorbis) {
    const std::string ogg = bytesOf(kSounds / "longExp.ogg");
    ASSERT_GT(ogg.size(), 200u);
    std::string notVorbis = ogg;
    notVorbis.replace(ogg.find("vorbis"), 6, "speexx");
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "not an Ogg file"},
        {"a WAV", bytesOf(kSounds / "hit.wav"), "not an Ogg file"},
        {"header only", ogg.substr(0, 30), "not an Ogg Vorbis file"},
        {"another codec", notVorbis, "not an Ogg Vorbis file"},
    };
    const fs::path folder = fs::path(testing::TempDir()) / "pb_clip_file";
    fs::create_directories(folder);
    for (const Case& c : cases) {
        std::ofstream(folder / "clip.ogg", std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(findClipFile(folder, "clip", &error)) << c.name;
        EXPECT_EQ(error, (folder / "clip.ogg").string() + ": " + c.error) << c.name;
    }
    fs::remove(folder / "clip.ogg");
    std::string error;
    EXPECT_FALSE(findClipFile(folder, "clip", &error));
    EXPECT_EQ(error, (folder / "clip.wav").string() + ": cannot open");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pb
