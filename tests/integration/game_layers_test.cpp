// The game's subsystem folders include one another only downwards, over the engine: read from the
// #include lines of src/game, so a new include that breaks the order fails here by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/include_layers.h"

namespace pb {
namespace {

using test::Include;

// `shared` holds the values every subsystem may reach (the coin balance, the pack count, the
// flags), the gun table and the names several subsystems read. The registration at the top of
// src/game sits above every folder.
const test::LayerRules kGame{"game",
                             {
                                 {"shared", 0},
                                 {"services", 1},
                                 {"player", 2},
                                 {"showcase", 2},
                                 {"combat", 3},
                                 {"ui", 4},
                                 {"enemies", 5},
                                 {"allies", 6},
                                 {"economy", 7},
                                 {"level", 8},
                                 {"pilot", 9},
                                 {"", 10},
                             },
                             {"engine/"},
                             "the game includes nothing but the engine and itself"};

TEST(GameLayers, EveryIncludeOfTheGameGoesDownTheLayers) {
    const std::vector<Include> includes = test::includesOf("game");
    ASSERT_GT(includes.size(), 100u) << "src/game was not found or read";
    for (const std::string& problem : test::layerViolations(includes, kGame)) ADD_FAILURE() << problem;
}

// The include a coin balance kept in the shop brought: the death reward reaching up into the economy.
TEST(GameLayers, AnIncludeUpTheLayersIsNamed) {
    const std::vector<Include> includes{
        {"combat/damage_receiver.cpp", 4, "game/economy/shop_manager.h"},
        {"economy/shop_manager.h", 3, "engine/core/component.h"},
        {"economy/gun_ownership.h", 9, "game/shared/gun_table.h"},
        {"level/quit.cpp", 2, "app/options.h"},
    };
    EXPECT_EQ(
        test::layerViolations(includes, kGame),
        (std::vector<std::string>{
            "src/game/combat/damage_receiver.cpp:4: #include \"game/economy/shop_manager.h\": combat sits "
            "below economy",
            "src/game/level/quit.cpp:2: #include \"app/options.h\": the game includes nothing but the engine "
            "and itself"}));
}

}  // namespace
}  // namespace pb
