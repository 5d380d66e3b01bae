/*
 * Feeds small JSON texts to the sprite recipe code and checks the recipes and errors that come
 * out. The table test and the composite-shape test work in memory: readOne parses, reads and
 * checks a single text against the palettes in kPalettes. The folder tests write real files into a
 * temporary folder and run loadSpriteRecipes over it, which covers recipes that build on one
 * another. Errors are matched by file and a piece of their text, in the table also by line, so
 * moving a line break in a fixture can break a test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/render/sprite_recipe_loader.h"

namespace pb {
namespace {

// The gaps matter as much as the colours: "enemy" has no "skin" for the bad-colour row, and
// "sparse" has no "body", which is what makes imp_odd fail further down.
constexpr const char* kPalettes = R"({
  "common": { "shadow": "#000000", "outline": "#101010" },
  "enemy": { "body": "#d8433b", "eyeWhite": "#ffffff", "pupil": "#000000" },
  "ally": { "body": "#2fb8b1" },
  "sparse": { "eyeWhite": "#ffffff" }
})";

// Built afresh on each call. The parse result is dereferenced at once, so kPalettes has to stay
// valid JSON; a palette that parses but reads with errors only marks the running test as failed
// and still comes back.
SpritePalettes palettes() {
    SpritePalettes p;
    ErrorList errors("palettes.json");
    p.read(*parseJson(kPalettes, {}, errors), errors);
    EXPECT_EQ(errors.size(), 0u);
    return p;
}

// One recipe file read and checked the way the loader does it.
ContentErrors readOne(const std::string& text, SpriteRecipe* out = nullptr) {
    ErrorList errors("test.json");
    SpriteRecipe recipe;
    // The name and file are set by hand because the text holds neither.
    recipe.name = "test";
    recipe.file = "test.json";
    if (auto doc = parseJson(text, {}, errors)) {
        readRecipe(*doc, recipe, errors);
        // Checking waits until reading gave no error, so a row sees either parse and read errors
        // or check errors, not a mix of both.
        if (errors.size() == 0) checkRecipe(recipe, palettes(), errors);
    }
    // Handed out even when there were errors, so a caller has to look at the returned list before
    // trusting the recipe.
    if (out) *out = recipe;
    return errors.take();
}

struct BadRecipe {
    const char* what;
    const char* text;
    // Counted from 1 by the line breaks in the text; 0 is expected where the error carries no
    // line.
    int line;
    // A piece of the error's text, not all of it. An empty string is found in every text, so such
    // a row checks only the file and line.
    const char* message;
};

const BadRecipe kBadRecipes[] = {
    {"a shape nobody draws", "{\"layers\": [\n{\"shape\": \"hexagon\"}]}", 2, "unknown shape \"hexagon\""},
    {"a layer without a shape", "{\"layers\": [\n{\"radius\": 1}]}", 2, "a layer needs a \"shape\""},
    {"a circle without its radius", "{\"layers\": [\n{\"shape\": \"circle\"}]}", 2,
     "a circle needs \"radius\""},
    {"a radius below zero", "{\"layers\": [\n{\"shape\": \"circle\",\n\"radius\": -1}]}", 3,
     "\"radius\": must be above 0"},
    {"a key of another shape", "{\"layers\": [{\"shape\": \"circle\", \"radius\": 1,\n\"size\": [1, 1]}]}", 2,
     "unknown key \"size\" for a circle"},
    {"a misspelt recipe key", "{\n\"colour\": {}}", 2, "unknown key \"colour\""},
    {"a polygon of two points", "{\"layers\": [{\"shape\": \"polygon\",\n\"points\": [[0, 0], [1, 1]]}]}", 2,
     "expected a list of 3 to 64 points"},
    {"a colour the palette lacks",
     "{\"palette\": \"enemy\", \"layers\": [\n{\"shape\": \"circle\", \"radius\": 0.2, \"fill\": \"skin\"}]}",
     2, "no colour \"skin\""},
    {"a broken literal colour",
     "{\"layers\": [\n{\"shape\": \"circle\", \"radius\": 0.2, \"fill\": \"#12345\"}]}", 2, "\"#rrggbb\""},
    {"a palette that does not exist", "{\"palette\": \"hero\"}", 0, "no palette \"hero\""},
    {"a pose moving a part no layer has",
     "{\"states\": {\"idle\": {\"frames\": [{\"parts\": {\"arm\": {\"rotate\": 10}}}]}}}", 0,
     "no layer has the part \"arm\""},
    {"an alias of a missing state", "{\"states\": {\"chop\": \"attack\"}}", 0,
     "\"attack\" is not a state with frames"},
    {"a state without frames", "{\"states\": {\"idle\": {\n\"frames\": []}}}", 2,
     "expected a list of 1 to 32 frames"},
    {"a flash beyond white", "{\"states\": {\"idle\": {\"frames\": [\n{\"flash\": 2}]}}}", 2,
     "\"flash\": must be from 0 to 1"},
    {"a squash that turns the figure inside out",
     "{\"states\": {\"idle\": {\"frames\": [\n{\"squash\": 1}]}}}", 2, "\"squash\" must be between"},
    {"a picture too large to keep", "{\"size\": [20, 20]}", 0, "more than 512 a side"},
    {"not JSON at all", "{\"size\": [1, 1],\n]", 2, ""},
};

TEST(SpriteRecipeTest, BadRecipesAreReportedWithTheirLine) {
    // Only the first error of each row is compared; later ones may follow unnoticed. The trace
    // adds the row's description to a failure, since all rows share one test.
    for (const BadRecipe& c : kBadRecipes) {
        SCOPED_TRACE(c.what);
        ContentErrors errors = readOne(c.text);
        // Guards errors[0] below. A failed ASSERT leaves the whole test, so the rows after it are
        // not run.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, "test.json");
        EXPECT_EQ(errors[0].line, c.line) << errors[0].text();
        EXPECT_NE(errors[0].text().find(c.message), std::string::npos) << errors[0].text();
    }
}

TEST(SpriteRecipeTest, CompositeShapesAreSpelledOutAndAStatelessRecipeIdles) {
    SpriteRecipe recipe;
    ContentErrors errors = readOne(R"({
      "palette": "enemy",
      "layers": [
        { "shape": "eyes", "count": 2, "part": "face" },
        { "shape": "horns", "count": 5 },
        { "shape": "burst", "count": 7 },
        { "shape": "star", "points": 6, "radius": 0.3 }
      ]})",
                                   &recipe);
    // The text after << is evaluated only when the assertion fails, so errors[0] is not touched on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    // Each eye is its white, its pupil and a glint; five horns; seven dots; one twelve-cornered polygon.
    ASSERT_EQ(recipe.layers.size(), 6u + 5u + 7u + 1u);
    // Layers keep the order of the recipe, so the two eyes fill indexes 0 to 5, white before pupil
    // within an eye. The size check above makes these indexes and begin() + 6 valid.
    EXPECT_EQ(recipe.layers[0].fill, "eyeWhite");
    EXPECT_EQ(recipe.layers[1].fill, "pupil");
    EXPECT_TRUE(std::all_of(recipe.layers.begin(), recipe.layers.begin() + 6,
                            [](const RecipeLayer& l) { return l.part == "face"; }));
    // The star was written last; its 6 points give 6 outer and 6 inner corners, 12 in all.
    EXPECT_EQ(recipe.layers.back().shape.points.size(), 12u);
    // The recipe has no "states" at all, yet one "idle" state with a single frame is expected.
    ASSERT_EQ(recipe.states.size(), 1u);
    EXPECT_EQ(recipe.states[0].name, "idle");
    EXPECT_EQ(recipe.states[0].frames.size(), 1u);
}

// Gives each test its own folder on disk, holding palettes.json from the start, and deletes it
// afterwards.
class SpriteFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folder.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("pb_sprites_" + std::to_string(getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, so that no stray
        // recipe is loaded.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        write("palettes.json", kPalettes);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before the loader opens it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(SpriteFolderTest, VariantsBuildOnTheirBaseAndBrokenOnesAreLeftOut) {
    write("imp.json", R"({ "palette": "enemy", "size": [1, 1],
  "layers": [ { "shape": "circle", "radius": 0.3 } ],
  "states": { "idle": {}, "walk": { "fps": 10, "frames": [ {}, { "bob": 0.1 } ] } } })");
    // Changes one thing of each sort: another palette, one layer more, and a "walk" state that
    // gives an fps but no frames.
    write("imp_ally.json", R"({ "variantOf": "imp", "palette": "ally",
  "addLayers": [ { "shape": "ring", "at": [0, 0.4], "radius": 0.1, "fill": "#ffffff" } ],
  "states": { "walk": { "fps": 5 } } })");
    write("imp_odd.json", "{ \"variantOf\": \"imp\", \"palette\": \"sparse\" }");
    write("broken.json", "{ \"layers\": [ { \"shape\": \"blob\" } ] }");
    write("broken_ally.json", "{ \"variantOf\": \"broken\" }");
    write("orphan.json", "{ \"variantOf\": \"nobody\" }");
    // Each names the other as its base, so following the chain from either one leads back to it.
    write("loop_a.json", "{ \"variantOf\": \"loop_b\" }");
    write("loop_b.json", "{ \"variantOf\": \"loop_a\" }");
    write("half.json", "{ \"size\": ");
    write("notes.txt", "not a recipe");

    ContentErrors errors;
    LoadedRecipes loaded = loadSpriteRecipes(folder, errors);

    std::vector<std::string> names;
    for (const SpriteRecipe& r : loaded.recipes) names.push_back(r.name);
    // Compares the order too, and shows that neither notes.txt nor palettes.json is taken for a
    // recipe.
    EXPECT_EQ(names, (std::vector<std::string>{"imp", "imp_ally"}));
    const SpriteRecipe& ally = loaded.recipes[1];
    EXPECT_EQ(ally.palette, "ally");
    // The circle from imp plus the added ring.
    EXPECT_EQ(ally.layers.size(), 2u);
    ASSERT_EQ(ally.states.size(), 2u);
    EXPECT_EQ(ally.states[1].fps, 5);
    // The base's walk has two frames. One here means that the variant's state replaces the base's
    // as a whole and is not merged with it field by field.
    EXPECT_EQ(ally.states[1].frames.size(), 1u);

    // Compares only the end of the path, since the files lie in a temporary folder. An empty
    // message accepts any error of that file.
    auto reported = [&](const std::string& file, const std::string& message) {
        return std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
            return e.file.ends_with(file) && e.text().find(message) != std::string::npos;
        });
    };
    EXPECT_TRUE(reported("broken.json", "unknown shape \"blob\""));
    EXPECT_TRUE(reported("broken_ally.json", "recipe \"broken\" has errors"));
    EXPECT_TRUE(reported("orphan.json", "there is no recipe \"nobody\""));
    // Either file may be the one where the loop is noticed, so one report is enough.
    EXPECT_TRUE(reported("loop_a.json", "a variant of this recipe") ||
                reported("loop_b.json", "a variant of this recipe"));
    EXPECT_TRUE(reported("half.json", ""));
    // The layer came from the base, but the variant's palette is what lacks its colour.
    EXPECT_TRUE(reported("imp_odd.json", "layer from " + (folder / "imp.json").generic_string() + ":2"));
    EXPECT_TRUE(reported("imp_odd.json", "no colour \"body\""));
}

TEST_F(SpriteFolderTest, AMissingFolderOrPaletteFileIsAnErrorNotACrash) {
    std::filesystem::remove(folder / "palettes.json");
    ContentErrors errors;
    LoadedRecipes loaded = loadSpriteRecipes(folder / "nowhere", errors);
    EXPECT_TRUE(loaded.recipes.empty());
    // Guards the two indexes below, which also fix the order: the palette error comes before the
    // one about the folder.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].text().find("palettes.json"), std::string::npos);
    EXPECT_NE(errors[1].text().find("cannot list the sprite recipes"), std::string::npos);
}

}  // namespace
}  // namespace pb
