// The engine's folders include one another only downwards, and never the game: read from the
// #include lines of src/engine, so a new include that breaks the order fails here by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/include_layers.h"

namespace pb {
namespace {

using test::Include;

// Lower layers come first; folders of one layer may use each other, as long as no cycle forms. The
// host (the frame, the game's host, recorded play) ties the folders together and sits above them all;
// no file is loose at the top of src/engine.
const test::LayerRules kEngine{"engine",
                               {
                                   {"core", 0},
                                   {"data", 1},
                                   {"physics", 2},
                                   {"render", 2},
                                   {"anim", 2},
                                   {"audio", 2},
                                   {"platform", 2},
                                   {"ui", 3},
                                   {"scene", 4},
                                   {"services", 4},
                                   {"host", 5},
                               },
                               {},
                               "the engine includes nothing outside src/engine"};

std::vector<std::string> layerViolations(const std::vector<Include>& includes) {
    return test::layerViolations(includes, kEngine);
}

TEST(EngineLayers, EveryIncludeOfTheEngineGoesDownTheLayers) {
    const std::vector<Include> includes = test::includesOf("engine");
    ASSERT_GT(includes.size(), 100u) << "src/engine was not found or read";
    for (const std::string& problem : layerViolations(includes)) ADD_FAILURE() << problem;
}

TEST(EngineLayers, IncludesAgainstTheOrderAreNamed) {
    struct Case {
        const char* what;
        std::vector<Include> includes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"downwards and within a folder",
         {{"ui/slider.h", 3, "engine/render/bar_fill.h"},
          {"ui/slider.h", 4, "engine/ui/ui_style.h"},
          {"host/game_host.h", 2, "engine/scene/scene_manager.h"}},
         {}},
        {"upwards",
         {{"render/render_pass.cpp", 12, "engine/ui/slider.h"}},
         {"src/engine/render/render_pass.cpp:12: #include \"engine/ui/slider.h\": render sits below ui"}},
        {"into the game",
         {{"scene/object_reader.cpp", 5, "game/player/bar.h"}},
         {"src/engine/scene/object_reader.cpp:5: #include \"game/player/bar.h\": the engine includes nothing "
          "outside src/engine"}},
        {"from a folder with no layer",
         {{"net/socket.cpp", 1, "engine/core/log.h"}},
         {"src/engine/net/socket.cpp:1: #include \"engine/core/log.h\": folder \"net\" has no place in the "
          "layer order"}},
        {"a cycle within one layer",
         {{"anim/animator.cpp", 11, "engine/render/sprite_library.h"},
          {"render/sprite_renderer.cpp", 4, "engine/anim/animator.h"}},
         {"folders include each other in a cycle: anim -> render -> anim"}},
    };
    for (const Case& c : cases) EXPECT_EQ(layerViolations(c.includes), c.expected) << c.what;
}

}  // namespace
}  // namespace pb
