// The back action from every menu screen, played by the executable from input scripts: each screen
// goes back to its parent, the settings opened over the pause menu go back to the pause menu with
// the level still in it, and the menus ask before they quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/headless_runs.h"
#include "game/shared/player_options.h"

namespace pb {
namespace {

// Runs of the executable, each playing `keys` in `scene`, one key every `gap` frames from frame 30,
// then a second more; the state dumped at the end.
class MenuRuns : public test::HeadlessRuns {
protected:
    nlohmann::json played(const std::string& name, const std::string& scene,
                          const std::vector<const char*>& keys, int gap = 60) {
        std::string text = "{\"scene\": \"" + scene + "\", \"seed\": 1}\n";
        int frame = 30;
        for (const char* key : keys) {
            text += "{\"frame\": " + std::to_string(frame) + ", \"press\": \"" + key +
                    "\", \"up\": " + std::to_string(frame + 1) + "}\n";
            frame += gap;
        }
        text += "{\"frame\": " + std::to_string(frame + 60) + ", \"end\": true}\n";
        test::CommandResult run = play(name, "--input " + script(name + ".txt", text).string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return dump(name);
    }
    static std::vector<std::string> panelsOf(const nlohmann::json& state) {
        return state.value("openPanels", std::vector<std::string>{});
    }
};

struct BackCase {
    const char* name;
    const char* scene;
    std::vector<const char*> keys;  // Escape last
    const char* parent;
    std::vector<std::string> panels;  // open in the parent, the top one last
};

class MenuBackTest : public MenuRuns, public testing::WithParamInterface<BackCase> {};

TEST_P(MenuBackTest, BackGoesToTheParent) {
    const BackCase& c = GetParam();
    nlohmann::json state = played(c.name, c.scene, c.keys);
    EXPECT_EQ(state["scene"], c.parent);
    EXPECT_EQ(panelsOf(state), c.panels);
    EXPECT_FALSE(state["quitRequested"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, MenuBackTest,
    testing::Values(
        BackCase{"story", "story", {"Escape"}, "main_menu", {}},
        BackCase{"instructions", "instructions", {"Escape"}, "main_menu", {}},
        BackCase{"instructions_page", "instructions", {"I", "Escape"}, "instructions", {"howToPlayPanel"}},
        BackCase{"level_select", "level_select", {"Escape"}, "main_menu", {}},
        BackCase{"shop", "gun_shop", {"Escape"}, "main_menu", {}},
        BackCase{"settings", "settings", {"Escape"}, "main_menu", {}},
        BackCase{"credits", "credits", {"Right", "Escape"}, "main_menu", {}},
        BackCase{"showcase", "showcase", {"Escape"}, "main_menu", {}},
        BackCase{"pause_menu", "level1", {"Escape", "Escape"}, "level1", {}},
        BackCase{"settings_over_pause", "level1", {"Escape", "O", "Escape"}, "level1", {"pausePanel"}},
        BackCase{"how_to_play_over_pause", "level1", {"Escape", "I", "Escape"}, "level1", {"pausePanel"}},
        BackCase{"how_to_play_page_over_pause",
                 "level1",
                 {"Escape", "I", "I", "Escape"},
                 "level1",
                 {"pausePanel", "howToPlayPanel"}},
        BackCase{"main_menu", "main_menu", {"Escape"}, "main_menu", {"quitConfirm"}},
        BackCase{"quit_question", "main_menu", {"Escape", "Escape"}, "main_menu", {}}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

using MenuRunsTest = MenuRuns;

TEST_F(MenuRunsTest, SettingsOverThePauseApplyInTheLevelWithoutReloadingIt) {
    // Music down, shake off, then R: the pause menu's restart, out of reach under the settings.
    nlohmann::json state = played("over", "level1", {"Escape", "O", "Z", "S", "R"}, 10);
    EXPECT_FLOAT_EQ(state["settings"][player_options::kMusicVolumeKey].get<float>(), 0.6f);
    EXPECT_EQ(state["settings"][player_options::kScreenShakeKey], 0);
    EXPECT_EQ(state["created"]["WeaponMenu"], 1) << "the level was neither reloaded nor restarted";
    EXPECT_EQ(panelsOf(state), (std::vector<std::string>{"pausePanel", "settingsPanel"}));
}

TEST_F(MenuRunsTest, HowToPlayOpensOverThePauseAndItsBackReturnsToThePausedLevel) {
    nlohmann::json shown = played("shown", "level1", {"Escape", "I", "I", "Return"}, 10);
    EXPECT_EQ(shown["scene"], "level1");
    EXPECT_EQ(panelsOf(shown), (std::vector<std::string>{"pausePanel", "howToPlayPanel", "page2"}));
    nlohmann::json back = played("back", "level1", {"Escape", "I", "B"}, 10);
    EXPECT_EQ(back["scene"], "level1");
    EXPECT_EQ(back["created"]["WeaponMenu"], 1) << "the level was neither left nor reloaded";
    EXPECT_EQ(panelsOf(back), std::vector<std::string>{"pausePanel"});
}

TEST_F(MenuRunsTest, QuitAsksThenEndsTheRun) {
    for (const char* scene : {"main_menu", "level_select"}) {
        SCOPED_TRACE(scene);
        nlohmann::json asked = played(std::string("ask_") + scene, scene, {"Q"}, 10);
        EXPECT_FALSE(asked["quitRequested"].get<bool>()) << "Quit asks first";
        EXPECT_EQ(panelsOf(asked), std::vector<std::string>{"quitConfirm"});
        nlohmann::json state = played(std::string("quit_") + scene, scene, {"Q", "Y"}, 10);
        EXPECT_TRUE(state["quitRequested"].get<bool>());
        EXPECT_LT(state["frame"].get<int>(), 60) << "the run ends with the quit, not at the script's end";
    }
}

}  // namespace
}  // namespace pb
