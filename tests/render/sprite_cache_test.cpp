/*
 * Checks when sprite pictures kept on disk are reused and when they are made again, and that the
 * pixels are the same either way. A Run stands for one start of the game: it fills a library from
 * two recipes, and asking it for frames draws them or reads them from the folder. Tests compare
 * the pixel bytes handed to a recording renderer, and use rasterised() and cached() to tell which
 * way was taken. The last two tests cover the key made from a recipe and its colours, and where
 * the user's cache folder lies.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/cache_folder.h"
#include "engine/render/sprite_library_impl.h"
#include "engine/render/sprite_recipe_hash.h"
#include "engine/render/sprite_recipe_loader.h"
#include "render/sprite_recorder.h"
#include "support/command_run.h"

namespace pb {
namespace {

constexpr const char* kPalettes = R"({ "common": { "shadow": "#000000" }, "enemy": { "body": "#d8433b" } })";
// Two states of two frames each and an alias: four pictures.
constexpr const char* kImp = R"({
  "size": [1, 1], "pixelsPerUnit": 24, "palette": "enemy", "shadow": {},
  "layers": [ { "shape": "circle", "radius": 0.3 }, { "shape": "rect", "at": [0, 0.3], "size": [0.2, 0.1], "fill": "#ffffff" } ],
  "states": {
    "idle": { "frames": [ {}, { "bob": 0.05 } ] },
    "walk": { "frames": [ { "squash": 0.1 }, { "rotate": 10 } ] },
    "run": "walk" } })";
// Added to each Run but left out of imp(), so it shows whether a recipe that is not asked for
// costs work.
constexpr const char* kCoin = R"({
  "size": [0.5, 0.5], "pixelsPerUnit": 32,
  "layers": [ { "shape": "circle", "radius": 0.2, "fill": "#f0c040" } ] })";

SpritePalettes palettes(const char* text = kPalettes) {
    SpritePalettes p;
    ErrorList errors("palettes.json");
    p.read(*parseJson(text, {}, errors), errors);
    EXPECT_EQ(errors.size(), 0u);
    return p;
}

SpriteRecipe recipe(const std::string& name, const char* text, const SpritePalettes& p) {
    SpriteRecipe r;
    r.name = name;
    ErrorList errors(name + ".json");
    readRecipe(*parseJson(text, {}, errors), r, errors);
    checkRecipe(r, p, errors);
    for (const auto& e : errors.errors()) ADD_FAILURE() << e.text();
    return r;
}

// Every picture of the imp's states, as `renderer` was handed them.
std::vector<std::vector<uint8_t>> impPictures(SpriteLibraryImpl& library,
                                              const test::SpriteRecorder& renderer) {
    // Ends with six entries: idle at 0 and 1, walk at 2 and 3, run at 4 and 5. Texture ids start
    // at 1, with 0 meaning none, so the picture of id n sits at index n - 1.
    std::vector<std::vector<uint8_t>> shown;
    for (const char* state : {"idle", "walk", "run"})
        for (int i = 0; i < 2; ++i) shown.push_back(renderer.pictures[*library.frame("imp", state, i) - 1]);
    return shown;
}

class SpriteCacheTest : public testing::Test {
protected:
    void SetUp() override { folder = test::freshScratchFolder("sprite-cache-"); }

    // A fresh library, as a new start of the game has, showing every picture of the imp.
    struct Run {
        // Declared first because the library is constructed with it; members are destroyed in
        // reverse order, so the library also goes before it.
        test::SpriteRecorder renderer;
        SpriteLibraryImpl library;
        // An empty cache path keeps nothing on disk, and 0 workers does the drawing without a
        // worker.
        Run(const std::filesystem::path& cache, int workers, const SpritePalettes& p)
            : library(renderer, {cache, workers}) {
            library.add(recipe("imp", kImp, p), p);
            library.add(recipe("coin", kCoin, p), p);
        }
        std::vector<std::vector<uint8_t>> imp() { return impPictures(library, renderer); }
    };
    // One file is expected, because the imp's pictures share a file and the coin, when not shown,
    // gets none.
    std::filesystem::path cacheFile() const {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? std::filesystem::path{} : files.front();
    }

    std::filesystem::path folder;
    SpritePalettes colours = palettes();
};

TEST_F(SpriteCacheTest, ASecondStartReadsThePicturesTheFirstMadeAndOnlyWhatIsShownIsMade) {
    std::vector<std::vector<uint8_t>> first;
    {
        // The block ends this Run before the next begins, so the second start has only the folder
        // to go on.
        Run run(folder, 2, colours);
        first = run.imp();
        // The count is of recipes, not pictures: the imp's four pictures make one.
        EXPECT_EQ(run.library.rasterised(), 1) << "the coin was never shown";
        EXPECT_EQ(first[4], first[2]) << "an alias shows its target's frames";
        EXPECT_NE(first[0], first[1]);
    }
    Run second(folder, 2, colours);
    EXPECT_EQ(second.imp(), first);
    EXPECT_EQ(second.library.rasterised(), 0);
    EXPECT_EQ(second.library.cached(), 1);

    Run uncached({}, 0, colours);
    EXPECT_EQ(uncached.imp(), first) << "the same pictures with no worker and no cache";
}

// A window's library is filled, and its scene's sprites find their states, while the renderer is still
// being made.
TEST_F(SpriteCacheTest, ALibraryFilledBeforeItsRendererShowsTheSamePicturesOnceGivenOne) {
    Run reference({}, 0, colours);
    SpriteLibraryImpl library(SpriteLibraryImpl::Options{folder, 2});
    library.add(recipe("imp", kImp, colours), colours);
    const SpriteState* idle = library.resolve("imp", "idle");
    ASSERT_NE(idle, nullptr);
    // The 0 must not stick to the state, since the same library has to give real pictures after
    // drawWith.
    EXPECT_EQ(library.texture(*idle, 0), 0u) << "nothing to draw with yet";
    test::SpriteRecorder renderer;
    library.drawWith(renderer);
    EXPECT_EQ(impPictures(library, renderer), reference.imp());
}

TEST_F(SpriteCacheTest, ADamagedForeignOrStaleFileIsIgnoredAndReplaced) {
    std::vector<std::vector<uint8_t>> fresh;
    {
        Run run(folder, 0, colours);
        fresh = run.imp();
    }
    const std::filesystem::path file = cacheFile();
    std::string good;
    {
        // The intact bytes are kept so that each damage below starts from them and not from the
        // previous damage.
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    // Flips the given bits of one byte, so that byte is sure to differ: 0x01 with bits 2 becomes
    // 0x03. at() throws if the file is too short to have the position.
    auto flip = [](size_t at, char bits) {
        return [at, bits](std::string s) {
            s.at(at) = char(s.at(at) ^ bits);
            return s;
        };
    };
    const std::vector<Damage> damages{
        {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"empty", [](std::string) { return std::string(); }},
        {"one byte longer", [](std::string s) { return s + "x"; }},
        {"a pixel changed", flip(good.size() / 2, 0x40)},
        {"the checksum changed", flip(good.size() - 1, 1)},
        {"another program's file of the same size", [](std::string s) { return std::string(s.size(), 'P'); }},
        {"another format", flip(8, 2)},
        {"another height claimed", flip(24, 1)},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        {
            // The file keeps its name, so the next Run looks for its pictures here. Leaving the
            // block closes the stream, which flushes the bytes before that Run reads them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << d.apply(good);
        }
        {
            // This Run has to draw the imp afresh and write a good file over the damaged one; the
            // Run after it proves the second part by reading that file.
            Run run(folder, 0, colours);
            EXPECT_EQ(run.imp(), fresh);
            EXPECT_EQ(run.library.rasterised(), 1);
            EXPECT_EQ(run.library.cached(), 0);
        }
        Run after(folder, 0, colours);
        EXPECT_EQ(after.imp(), fresh);
        EXPECT_EQ(after.library.cached(), 1) << "the file was written anew";
    }
}

TEST_F(SpriteCacheTest, ACacheThatCannotBeWrittenIsGivenUpAfterOneTryAndCostsNoPicture) {
    std::vector<std::vector<uint8_t>> fresh;
    {
        Run uncached({}, 0, colours);
        fresh = uncached.imp();
    }
    // A plain file where a folder is needed blocks the write even for root, whom permissions would
    // not stop.
    std::ofstream(folder / "not a folder") << "x";
    // The count of log lines below must see this Run's alone.
    Log::clearTail();
    Run run(folder / "not a folder" / "sprites", 0, colours);
    EXPECT_EQ(run.imp(), fresh);
    // A second recipe to keep: had the library not given up after the imp, this would log another
    // failed write.
    run.library.frame("coin");
    EXPECT_EQ(run.library.rasterised(), 2);
    int failures = 0;
    for (const std::string& line : Log::tail()) failures += line.find("sprite cache") != std::string::npos;
    EXPECT_EQ(failures, 2) << "the failed write and that no more are tried";
    EXPECT_TRUE(Log::tailContains("keeping no pictures"));
}

TEST_F(SpriteCacheTest, ARecipeOrColourChangedMakesItsPicturesAgain) {
    {
        Run run(folder, 0, colours);
        run.imp();
    }
    const SpritePalettes redder =
        palettes(R"({ "common": { "shadow": "#000000" }, "enemy": { "body": "#ff0000" } })");
    // The folder still holds the imp in its old colours, and the recipe's text is unchanged, so
    // only the palette can tell the two apart.
    Run recoloured(folder, 0, redder);
    recoloured.imp();
    EXPECT_EQ(recoloured.library.rasterised(), 1) << "the palette's colour is part of the key";
}

TEST(SpriteRecipeHashTest, EverythingThatChangesPixelsChangesTheKeyAndNothingElseDoes) {
    const SpritePalettes p = palettes();
    const SpriteRecipe imp = recipe("imp", kImp, p);
    // Colours are resolved through the recipe's own palette, so a change in either argument can
    // reach the key.
    auto key = [&](const SpriteRecipe& r, const SpritePalettes& with) {
        return spriteRecipeHash(r, ColourTable(with, r.palette, r.colours));
    };
    const uint64_t base = key(imp, p);
    struct Change {
        const char* what;
        std::function<void(SpriteRecipe&)> apply;
        bool changesPixels;
    };
    // Even a small step must count: a radius of 0.31 for 0.3 moves the edge by 0.01 * 24 = 0.24 of
    // a pixel. The false rows leave the drawing alone; a state's speed, for one, decides when a
    // frame shows and not how it looks.
    const std::vector<Change> changes{
        {"a layer's radius", [](SpriteRecipe& r) { r.layers[0].shape.radius.x += 0.01f; }, true},
        {"a layer's colour", [](SpriteRecipe& r) { r.layers[1].fill = "#fffffe"; }, true},
        {"a pose", [](SpriteRecipe& r) { r.states[1].frames[1].rotation = 11; }, true},
        {"the pixels per unit", [](SpriteRecipe& r) { r.pixelsPerUnit = 25; }, true},
        {"the mirror", [](SpriteRecipe& r) { r.mirror = true; }, true},
        {"the shadow", [](SpriteRecipe& r) { r.shadow.reset(); }, true},
        {"the name", [](SpriteRecipe& r) { r.name = "imp2"; }, false},
        {"where a layer was written", [](SpriteRecipe& r) { r.layers[0].line += 7; }, false},
        {"a state's speed", [](SpriteRecipe& r) { r.states[0].fps = 3; }, false},
    };
    for (const Change& c : changes) {
        // A fresh copy for each change, so that none is masked by an earlier one.
        SpriteRecipe changed = imp;
        c.apply(changed);
        EXPECT_EQ(key(changed, p) != base, c.changesPixels) << c.what;
    }
    EXPECT_NE(key(imp, palettes(R"({ "common": { "shadow": "#010000" }, "enemy": { "body": "#d8433b" } })")),
              base)
        << "the shadow's colour";
}

TEST(CacheFolderTest, TheUsersCacheFolderComesFromXdgThenHomeAndOnlyFromAbsolutePaths) {
    // Copied into a string because a later setenv may invalidate what getenv returned. An unset
    // variable is kept apart from an empty one, so each can be put back as it was.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = keep("XDG_CACHE_HOME"), home = keep("HOME");
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    set("XDG_CACHE_HOME", "/tmp/caches");
    set("HOME", "/home/someone");
    // These are EXPECT and not ASSERT, since a failed check must still reach the lines that
    // restore the environment.
    EXPECT_EQ(defaultCacheFolder(), std::filesystem::path("/tmp/caches/packbreaker"));
    set("XDG_CACHE_HOME", "relative/caches");
    EXPECT_EQ(defaultCacheFolder(), std::filesystem::path("/home/someone/.cache/packbreaker"));
    set("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(defaultCacheFolder(), std::filesystem::path("/home/someone/.cache/packbreaker"));
    set("HOME", "");
    // The empty path is also what a Run passes to keep no cache at all.
    EXPECT_EQ(defaultCacheFolder(), std::filesystem::path());
    set("XDG_CACHE_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace pb
