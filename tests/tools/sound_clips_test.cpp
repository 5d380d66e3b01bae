/*
 * Checks the generated sound clips and pb_sfxgen, the tool that makes them from recipes. One part
 * parses the built WAV files and measures their length, loudness, clipping and edges, and for
 * music how smoothly the end meets the start. The other part runs the tool through the shell in
 * scratch folders, twice over the shipped recipes to compare the bytes, and once for each broken
 * recipe to check its error. The table of expected clips serves both, as it also gives the number
 * of files that a full run must write. The first part needs the clips to be built beforehand.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::HasSubstr;

// The largest positive 16-bit sample counts as 0 dB; a sample of -32768 therefore comes out a hair
// above it.
constexpr double kFullScale = 32767.0;

// A missing file gives no bytes, which parseWave then reports as not being a RIFF/WAVE file.
std::vector<unsigned char> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const fs::path& path) {
    std::vector<unsigned char> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Goes from the highest byte down, shifting as it goes: the bytes 44 AC 00 00 give 0xAC44, which
// is 44100. The caller must have checked that all the bytes exist, and size may be at most 4.
uint32_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Filled by parseWave, possibly in part: a fault found after the data chunk leaves the samples in
// place, so the returned text decides whether they count.
struct PcmWave {
    int sampleRate = 0;
    std::vector<int16_t> samples;
};

// Empty when the bytes are a RIFF/WAVE file of 16-bit mono PCM whose chunks add up to the file,
// otherwise what is wrong with it. The game's audio loader would refuse or misread any of these faults.
std::string parseWave(const std::vector<unsigned char>& bytes, PcmWave& wave) {
    auto tagAt = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    // The length test comes first because the tag reads after it need 12 bytes.
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") return "not a RIFF/WAVE file";
    // The RIFF size leaves out its own 8-byte header: a file of 44 bytes stores 36.
    if (littleEndian(bytes, 4, 4) + 8 != bytes.size()) return "RIFF size does not match the file size";
    bool haveFormat = false;
    bool haveData = false;
    // Chunks start after the 12-byte file header; each pass moves on by the size it has read.
    for (std::size_t at = 12; at < bytes.size();) {
        if (at + 8 > bytes.size()) return "truncated chunk header";
        std::string tag = tagAt(at);
        std::size_t size = littleEndian(bytes, at + 4, 4);
        std::size_t body = at + 8;
        // Checked before anything in the body is read, so the reads below stay inside the file.
        if (body + size > bytes.size()) return "chunk \"" + tag + "\" runs past the end of the file";
        if (tag == "fmt ") {
            if (size < 16) return "fmt chunk too short";
            uint32_t rate = littleEndian(bytes, body + 4, 4);
            if (littleEndian(bytes, body, 2) != 1) return "not PCM";
            if (littleEndian(bytes, body + 2, 2) != 1) return "not mono";
            if (littleEndian(bytes, body + 14, 2) != 16) return "not 16-bit";
            // One mono 16-bit sample takes 2 bytes, so at 44100 samples a second the byte rate
            // must be 88200.
            if (littleEndian(bytes, body + 12, 2) != 2 || littleEndian(bytes, body + 8, 4) != rate * 2) {
                return "block align or byte rate inconsistent with 16-bit mono";
            }
            wave.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (tag == "data") {
            // Samples are decoded only once the format is known to be 16-bit mono.
            if (!haveFormat) return "data chunk before the fmt chunk";
            if (size % 2 != 0) return "data chunk holds half a sample";
            for (std::size_t i = 0; i < size; i += 2) {
                // The cast restores the sign: the bytes FF FF read as 65535 and become -1.
                wave.samples.push_back(static_cast<int16_t>(littleEndian(bytes, body + i, 2)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length, so a body of 5 bytes takes 6. Chunks with other
        // tags are skipped by this same step.
        at = body + size + size % 2;
    }
    if (!haveFormat || !haveData) return "missing fmt or data chunk";
    return "";
}

// The floor turns silence into -240 dB instead of minus infinity.
double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-12));
}

double peakDbfs(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Held as int because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return decibels(peak / kFullScale);
}

// The level of the root mean square over the whole clip. The samples must not be empty, as the
// mean would then be 0 divided by 0.
double rmsDbfs(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (int16_t sample : samples) sum += static_cast<double>(sample) * sample;
    return decibels(std::sqrt(sum / static_cast<double>(samples.size())) / kFullScale);
}

fs::path soundFolder() {
    return fs::path(PB_BINARY_DIR) / "sounds";
}

// Faults are reported but do not stop the test, because this returns a value. A missing file gives
// an empty wave, so callers assert on the number of samples before they measure.
PcmWave loadClip(const std::string& name) {
    PcmWave wave;
    fs::path file = soundFolder() / (name + ".wav");
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(parseWave(readBytes(file), wave), "") << file;
    return wave;
}

struct ExpectedClip {
    const char* name;
    bool music;
};

// Every clip the game loads by name: the effect registry's, the audio sources' of the menus and the
// story, and the music.
constexpr ExpectedClip kExpectedClips[] = {
    {"impact", false},    {"hit", false},          {"longExp", false},    {"gemPickup1", false},
    {"pop", false},       {"slap", false},         {"spinyLaugh", false}, {"si", false},
    {"explosion", false}, {"laser2", false},       {"Laser1", false},     {"explosion1", false},
    {"metal", false},     {"back", false},         {"proceed", false},    {"buttonClick", false},
    {"collision", false}, {"nextSentence", false}, {"music", true},       {"menuTheme", true},
    {"refuse", false},
};

// Test listings show the clip's name rather than the bytes of the row.
void PrintTo(const ExpectedClip& clip, std::ostream* out) {
    *out << clip.name;
}

class SoundClip : public testing::TestWithParam<ExpectedClip> {};

TEST_P(SoundClip, IsAnAudibleUnclippedPcmWaveOfItsLength) {
    const ExpectedClip& expected = GetParam();
    PcmWave wave = loadClip(expected.name);
    ASSERT_FALSE(wave.samples.empty());

    double seconds = static_cast<double>(wave.samples.size()) / wave.sampleRate;
    // Music may use half the effects' sample rate and must run for over 30 s; effects must stay
    // under 2 s.
    if (expected.music) {
        EXPECT_THAT(wave.sampleRate, AnyOf(22050, 44100));
        EXPECT_GT(seconds, 30.0);
    } else {
        EXPECT_EQ(wave.sampleRate, 44100);
        EXPECT_LT(seconds, 2.0);
    }
    // -40 dB is a hundredth of full scale, averaged over the clip, so a lone loud peak does not
    // save a clip that is otherwise near silence.
    EXPECT_GT(rmsDbfs(wave.samples), -40.0) << "too quiet to hear";
    // Counts both ends of the range: 32767, -32767 and -32768.
    auto clipped = std::count_if(wave.samples.begin(), wave.samples.end(),
                                 [](int16_t sample) { return std::abs(static_cast<int>(sample)) >= 32767; });
    EXPECT_EQ(clipped, 0) << "samples at full scale";
    if (!expected.music) {
        // A clip that starts or stops away from zero clicks.
        constexpr int kNearZero = 33;
        // 33 is about a thousandth of full scale.
        EXPECT_LE(std::abs(wave.samples.front()), kNearZero);
        EXPECT_LE(std::abs(wave.samples.back()), kNearZero);
    }
}

INSTANTIATE_TEST_SUITE_P(GameClips, SoundClip, testing::ValuesIn(kExpectedClips),
                         [](const testing::TestParamInfo<ExpectedClip>& info) { return info.param.name; });

struct Theme {
    const char* name;
    double peakDbfs;  // the recipe's: the music sits under the effects
};

class MusicClip : public testing::TestWithParam<Theme> {};

TEST_P(MusicClip, PeaksAtItsRecipesLevelAndLoopsWithoutAClick) {
    PcmWave music = loadClip(GetParam().name);
    // Three samples or more give at least two steps, so the percentile below has an element to
    // point at.
    ASSERT_GT(music.samples.size(), 2u);
    // The level may be off by 1 dB either way: a theme set to -9 passes from -10 to -8.
    EXPECT_NEAR(peakDbfs(music.samples), GetParam().peakDbfs, 1.0);

    // Played in a loop, the last sample is followed by the first; that step must look like any other.
    std::vector<int> steps;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        steps.push_back(std::abs(music.samples[i] - music.samples[i - 1]));
    }
    // With 200 steps this is index 198; the division rounds down, so the index stays inside the
    // list.
    auto percentile99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    // Puts at that position the value a full sort would, without sorting the rest. Using the 99th
    // percentile and not the maximum keeps a few sharp attacks in the music from excusing a click
    // at the loop.
    std::nth_element(steps.begin(), percentile99, steps.end());
    int ordinaryStep = *percentile99;
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), ordinaryStep);
}

INSTANTIATE_TEST_SUITE_P(Themes, MusicClip, testing::Values(Theme{"music", -9.0}, Theme{"menuTheme", -10.0}),
                         [](const testing::TestParamInfo<Theme>& info) { return info.param.name; });

// Runs pb_sfxgen into a folder of its own that goes away after the test.
class SfxgenRun : public testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, as in
        // "FailsNamingTheFileAndTheProblem/SyntaxError", which would otherwise nest a folder.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        // The process id keeps runs at the same time apart.
        folder_ = fs::temp_directory_path() / ("pb_sfxgen_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override { fs::remove_all(folder_); }

    // The tool's exit status; what it printed on its error stream is left in errors().
    int run(const fs::path& recipes, const fs::path& out, const fs::path& stamp) {
        // The quotes let paths contain spaces. Each run overwrites the error file, so errors()
        // tells of the latest run only, and the scratch folder must exist before the shell can
        // open that file.
        std::string command = "'" PB_SFXGEN "' --recipes '" + recipes.string() + "' --out '" + out.string() +
                              "' --stamp '" + stamp.string() + "' > /dev/null 2> '" + errorFile().string() +
                              "'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path errorFile() const { return folder_ / "errors.txt"; }
    std::string errors() const { return readText(errorFile()); }

    fs::path folder_;
};

// Keyed by bare file name, so that the contents of two folders can be compared. The folder must
// exist, or the iterator throws.
std::map<std::string, std::vector<unsigned char>> filesIn(const fs::path& folder) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".wav")
            files[entry.path().filename().string()] = readBytes(entry.path());
    }
    return files;
}

TEST_F(SfxgenRun, WritesTheSameBytesOnEveryRun) {
    fs::path recipes = fs::path(PB_SOURCE_DIR) / "content" / "sounds";
    ASSERT_EQ(run(recipes, folder_ / "first", folder_ / "first.stamp"), 0) << errors();
    ASSERT_EQ(run(recipes, folder_ / "second", folder_ / "second.stamp"), 0) << errors();

    auto first = filesIn(folder_ / "first");
    auto second = filesIn(folder_ / "second");
    // Ties the shipped recipes to the table: a new recipe needs a row there, and a row needs a
    // recipe.
    EXPECT_EQ(first.size(), std::size(kExpectedClips));
    for (const auto& [name, bytes] : first) {
        // Asked first because the lookup below would add an empty entry for a missing name.
        ASSERT_TRUE(second.contains(name)) << name;
        // Comparing inside EXPECT_TRUE keeps the clips' bytes out of the failure message.
        EXPECT_TRUE(bytes == second[name]) << name << " differs between runs";
    }
    EXPECT_TRUE(fs::exists(folder_ / "first.stamp"));
}

// The label names the test, the text becomes the recipe file, and the problem is a piece of the
// expected error.
struct BrokenRecipe {
    const char* label;
    const char* text;
    const char* problem;
};

// The expected texts fix the way places are counted: layers and songs from 0, steps from 1, so
// "H4" in "C4 H4 - ." is step 2. Limits are crossed by plain sums: an effect starting at 1.5 s and
// lasting 0.6 s ends at 2.1 s, past the 2 s allowed.
const BrokenRecipe kBrokenRecipes[] = {
    {"SyntaxError", "{\n  \"type\": \"effect\",\n  \"layers\": [}\n}", "line 3"},
    {"UnknownType", R"({"type": "song"})", R"(type: unknown value "song")"},
    {"MissingLayers", R"({"type": "effect"})", R"(top level: missing "layers")"},
    {"UnknownWave", R"({"type": "effect", "layers": [{"wave": "sqaure", "freq": 440, "length": 0.1}]})",
     R"(layers[0].wave: unknown value "sqaure")"},
    {"MisspeltKey",
     R"({"type": "effect", "layers": [{"wave": "sine", "freq": 440, "length": 0.1, "gian": 1}]})",
     R"(layers[0]: unknown key "gian")"},
    {"ToneWithoutFrequency", R"({"type": "effect", "layers": [{"wave": "saw", "length": 0.1}]})",
     R"(layers[0]: missing "freq")"},
    {"FrequencyAboveNyquist",
     R"({"type": "effect", "layers": [{"wave": "sine", "freq": 30000, "length": 0.1}]})",
     "layers[0].freq: 30000 is outside"},
    {"SweepEndOutOfRange",
     R"({"type": "effect", "layers": [{"wave": "sine", "freq": {"from": 440, "to": -5}, "length": 0.1}]})",
     "layers[0].freq.to: -5 is outside"},
    {"EffectTooLong",
     R"({"type": "effect", "layers": [{"wave": "sine", "freq": 440, "start": 1.5, "length": 0.6}]})",
     "an effect must end before 2 s"},
    {"SilentEffect",
     R"({"type": "effect", "layers": [{"wave": "sine", "freq": 440, "length": 0.1, "gain": 0}]})", "silence"},
    {"TrackOfWrongLength",
     R"({"type": "music", "tempo": 120, "stepsPerPattern": 4, "instruments": {"lead": {"wave": "square"}},
         "patterns": {"A": {"lead": "C4 - ."}}, "song": ["A"]})",
     R"(patterns.A.lead: 3 steps, but "stepsPerPattern" is 4)"},
    {"NotANote",
     R"({"type": "music", "tempo": 120, "stepsPerPattern": 4, "instruments": {"lead": {"wave": "square"}},
         "patterns": {"A": {"lead": "C4 H4 - ."}}, "song": ["A"]})",
     R"(patterns.A.lead, step 2: "H4" is not a note)"},
    {"UnknownInstrument",
     R"({"type": "music", "tempo": 120, "stepsPerPattern": 4, "instruments": {"lead": {"wave": "square"}},
         "patterns": {"A": {"laed": "C4 - - ."}}, "song": ["A"]})",
     R"(patterns.A: unknown instrument "laed")"},
    {"HoldWithoutNote",
     R"({"type": "music", "tempo": 120, "stepsPerPattern": 4, "instruments": {"lead": {"wave": "square"}},
         "patterns": {"A": {"lead": "- C4 - ."}}, "song": ["A"]})",
     R"(song[0] ("A"), lead, step 1: "-" holds no note)"},
    {"UnknownPattern",
     R"({"type": "music", "tempo": 120, "stepsPerPattern": 4, "instruments": {"lead": {"wave": "square"}},
         "patterns": {"A": {"lead": "C4 - - ."}}, "song": ["A", "B"]})",
     R"(song[1]: unknown pattern "B")"},
};

void PrintTo(const BrokenRecipe& recipe, std::ostream* out) {
    *out << recipe.label;
}

// Takes the scratch folder and the run helper from SfxgenRun and adds the parameter.
class BrokenRecipeRun : public SfxgenRun, public testing::WithParamInterface<BrokenRecipe> {};

TEST_P(BrokenRecipeRun, FailsNamingTheFileAndTheProblem) {
    fs::path recipes = folder_ / "recipes";
    fs::create_directories(recipes);
    // The temporary stream closes here, so the tool finds the whole recipe.
    std::ofstream(recipes / "broken.json") << GetParam().text;

    EXPECT_NE(run(recipes, folder_ / "out", folder_ / "stamp"), 0);
    EXPECT_THAT(errors(), HasSubstr((recipes / "broken.json").string()));
    EXPECT_THAT(errors(), HasSubstr(GetParam().problem));
    // Without the stamp the build runs the tool again next time instead of trusting old clips.
    EXPECT_FALSE(fs::exists(folder_ / "stamp"));
    // A failed recipe must not leave a clip behind either.
    EXPECT_FALSE(fs::exists(folder_ / "out" / "broken.wav"));
}

INSTANTIATE_TEST_SUITE_P(Recipes, BrokenRecipeRun, testing::ValuesIn(kBrokenRecipes),
                         [](const testing::TestParamInfo<BrokenRecipe>& info) { return info.param.label; });

}  // namespace
}  // namespace pb
