#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

std::string readFixture(const std::string& relative) {
    std::ifstream in(fixtureFolder() / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Deterministic damage: cut the text short, drop, repeat or replace a byte, or splice in a token.
std::string mutate(const std::string& text, Random& random, int round) {
    std::string s = text;
    const int at = random.Range(0, int(s.size()));
    static const char* const kTokens[] = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          ",",
                                          ":",
                                          "\"",
                                          "#",
                                          "null",
                                          "1e999",
                                          "-0",
                                          "\"#x\"",
                                          "{\"template\": \"enemies/pack\"}",
                                          "\\u0000",
                                          "\xff",
                                          "[[[[[[[["};
    switch (round % 5) {
        case 0:
            s.resize(size_t(at));
            break;
        case 1:
            s.erase(size_t(at), 1 + size_t(random.Range(0, 8)));
            break;
        case 2:
            s.insert(size_t(at), s.substr(size_t(at), size_t(random.Range(1, 40))));
            break;
        case 3:
            s[size_t(std::min(at, int(s.size()) - 1))] = char(random.Range(0, 256));
            break;
        default:
            s.insert(size_t(at), kTokens[random.Range(0, int(std::size(kTokens)))]);
            break;
    }
    return s;
}

// Every damaged version either loads and builds, or fails with errors that name the damaged file;
// none crashes (the sanitizer build runs this too).
TEST(SceneFuzz, DamagedFilesFailCleanly) {
    registerTestTypes();
    const std::string scene = readFixture("scenes/level.json");
    const std::string pack = readFixture("templates/enemies/pack.json");
    const std::string burst = readFixture("templates/effects/burst.json");
    CollisionLayers layers = testLayers();
    TempContent content;
    content.write("tags.json", readFixture("tags.json"));
    Random random(20240611);
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        // Damage the scene most of the time, a template now and then.
        const int target = round % 4;
        content.write("scenes/level.json", target < 2 ? mutate(scene, random, round) : scene);
        content.write("templates/enemies/pack.json", target == 2 ? mutate(pack, random, round) : pack);
        content.write("templates/effects/burst.json", target == 3 ? mutate(burst, random, round) : burst);

        ContentRoot root(content.folder(), layers);
        root.loadTags();
        TemplateLibrary templates(root);
        SceneReader reader(templates, "level");
        if (reader.read()) {
            ++loaded;
            World world;
            world.step(1.0f / 60);
            reader.scene().build(world);
            world.step(1.0f / 60);
            continue;
        }
        ASSERT_FALSE(reader.errors().empty());
        for (const ContentError& e : reader.errors()) {
            EXPECT_FALSE(e.file.empty());
            EXPECT_FALSE(e.message.empty());
        }
    }
    // Some damage is harmless (a byte in a string); most of it is not.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 400);
}

}  // namespace
}  // namespace pb::test
