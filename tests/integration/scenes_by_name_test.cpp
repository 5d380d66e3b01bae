// A scene put in front of the others in build.json moves every build index, and none of the places
// the menus lead to: content names the scenes its buttons load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/physics/collision_layers.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_root.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/template_library.h"
#include "engine/ui/text.h"
#include "game/economy/shop_manager.h"
#include "game/game_types.h"
#include "game/level/first_story.h"
#include "game/level/level_unlock.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content in which the first `from` in `file` reads `to`.
fs::path contentCopy(const std::string& name, const std::string& file, const std::string& from,
                     const std::string& to) {
    const fs::path folder = fs::path(testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::copy(PB_SOURCE_DIR "/content", folder, fs::copy_options::recursive);
    std::ifstream in(folder / file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(folder / file) << text;
    return folder;
}

// The shipped content with an empty scene "intro" first in the build list.
fs::path contentWithIntro() {
    const fs::path folder = contentCopy("content-with-intro", "build.json", "[", "[\"intro\", ");
    std::ofstream(folder / "scenes" / "intro.json") << R"({"name": "intro", "objects": []})";
    return folder;
}

// The scene each call that loads one leads to, over every scene of the build list in order.
std::vector<std::string> sceneTargets(const fs::path& content) {
    CollisionLayers layers;
    ContentErrors errors = layers.load(content / "layers.json");
    ContentRoot root(content, layers);
    append(errors, root.loadTags());
    const BuildList build = BuildList::load(root, errors);
    append(errors, root.loadNames(build));
    EXPECT_TRUE(errors.empty()) << errors.front().text();
    TemplateLibrary templates(root);
    std::vector<std::string> targets;
    auto note = [&](const FieldValue& value) {
        const auto* binding = std::get_if<Binding>(&value.value);
        if (!binding || binding->operation->names != NameKind::Scene) return;
        if (const auto* index = std::get_if<int>(&binding->arg)) targets.push_back(build.name(*index));
        if (const auto* name = std::get_if<std::string>(&binding->arg)) targets.push_back(*name);
    };
    for (const std::string& scene : build.scenes()) {
        SceneReader reader(templates, scene);
        EXPECT_TRUE(reader.read()) << scene;
        if (reader.failed()) continue;
        for (const ObjectDesc& object : reader.scene().tree.objects)
            for (const FieldSetting& setting : object.fields) {
                note(setting.value);
                if (const auto* list = std::get_if<FieldList>(&setting.value.value))
                    for (const FieldValue& item : *list) note(item);
            }
    }
    return targets;
}

TEST(ScenesByName, ASceneInFrontOfTheBuildListLeavesEveryCallThatLoadsASceneGoingWhereItWent) {
    const auto shipped = sceneTargets(PB_SOURCE_DIR "/content");
    const auto moved = sceneTargets(contentWithIntro());
    EXPECT_EQ(moved, shipped);
    // In each of the twelve levels and the arena, the level-lost, level-won and pause menus, and the
    // main menu's Levels.
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), "level_select"), 40);
    // The back buttons of the level select and the gun shop, the showcase's back action, the story's
    // back button, the How to play screen's panel (its back, skip and done buttons close it), the
    // closing scene's menu button, the settings screen's back action and panel, and the credits' back
    // button.
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), "main_menu"), 9);
    // The shop buttons of the main menu and the level select, and the coin store's back button.
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), "gun_shop"), 3);
    // The gun shop's coin packs button.
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), "coin_store"), 1);
}

struct Press {
    const char* from;
    const char* key;
    const char* to;
};

std::ostream& operator<<(std::ostream& out, const Press& p) {
    return out << p.from << " " << p.key << " -> " << p.to;
}

// Pressing a menu button's key headless, as a player who has seen the story and unlocked every level.
class MenuSession : public testing::Test {
protected:
    void open(const fs::path& content) {
        resetGameStatics();
        host_ =
            std::make_unique<GameHost>(GameHost::Options{content, 5, fs::path(testing::TempDir()) / "menus"},
                                       std::make_unique<HeadlessAudio>(PB_BINARY_DIR "/sounds"));
        ASSERT_TRUE(host_->ok());
        host_->world().service<SettingsStore>()->SetInt(kLevelsUnlockedKey, 3);
        host_->world().service<SettingsStore>()->SetInt(FirstStory::kStorySeenKey, 1);
        frontend_ = std::make_unique<Frontend>(*host_);
    }
    void TearDown() override {
        frontend_.reset();
        if (host_) host_->shutdown();
        resetGameStatics();
    }
    // The scene that follows `from` once `key` is pressed there (the same scene after ten seconds).
    std::string after(const char* from, const char* key) {
        EXPECT_TRUE(host_->scenes().loadFirst(std::string_view(from)).empty());
        frames(2);
        frontend_->input.pressKey(key);
        for (int i = 0; i < 600 && host_->scenes().activeScene() == from; ++i) frames(1);
        return host_->scenes().activeScene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frontend_->frame(1.0f / 60);
    }

    std::unique_ptr<GameHost> host_;
    std::unique_ptr<Frontend> frontend_;
};

class MenuButtonWithIntro : public MenuSession, public testing::WithParamInterface<Press> {
protected:
    static void SetUpTestSuite() { content_ = contentWithIntro(); }
    void SetUp() override { open(content_); }

    static inline fs::path content_;
};

TEST_P(MenuButtonWithIntro, GoesWhereItWent) {
    EXPECT_EQ(after(GetParam().from, GetParam().key), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMenuButton, MenuButtonWithIntro,
    testing::Values(Press{"main_menu", "Return", "level3"}, Press{"main_menu", "L", "level_select"},
                    Press{"main_menu", "T", "story"}, Press{"main_menu", "I", "instructions"},
                    Press{"main_menu", "O", "settings"}, Press{"main_menu", "C", "credits"},
                    Press{"main_menu", "G", "gun_shop"}, Press{"credits", "B", "main_menu"},
                    Press{"story", "P", "level1"}, Press{"story", "B", "main_menu"},
                    Press{"level_select", "1", "level1"}, Press{"level_select", "2", "level2"},
                    Press{"level_select", "3", "level3"}, Press{"level_select", "B", "main_menu"}),
    [](const testing::TestParamInfo<Press>& info) {
        return std::string(info.param.from) + "_" + info.param.key;
    });

TEST_F(MenuButtonWithIntro, TheWonLevelsMenuButtonGoesToTheLevelSelect) {
    ASSERT_TRUE(host_->scenes().loadFirst(std::string_view("level1")).empty());
    frames(2);
    World& world = host_->world();
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
    frames(2);
    ASSERT_NE(world.Find("levelWonPanel"), nullptr);
    frontend_->input.pressKey("M");
    for (int i = 0; i < 600 && host_->scenes().activeScene() == "level1"; ++i) frames(1);
    EXPECT_EQ(host_->scenes().activeScene(), "level_select");
}

// A level with a misspelt name, chosen in the menu, stays out: the menu keeps running and the log says
// why. Its card says nothing of a goal it could not read, and the log names the place.
TEST_F(MenuSession, ALevelThatFailsItsCheckLeavesTheMenuRunning) {
    open(contentCopy("content-bad-level", "scenes/level1.json", "\"size\": [36", "\"sise\": [36"));
    Log::clearTail();
    ASSERT_TRUE(host_->scenes().loadFirst(std::string_view("level_select")).empty());
    frames(2);
    EXPECT_TRUE(Log::tailContains("no goal for \"level1\": "));
    EXPECT_TRUE(Log::tailContains("scenes/level1.json:5: "));
    EXPECT_EQ(host_->world().Find("level1Button")->FindChild("Kind")->GetComponent<Text>()->text, "");
    EXPECT_NE(host_->world().Find("level2Button")->FindChild("Kind")->GetComponent<Text>()->text, "");
    EXPECT_EQ(after("level_select", "1"), "level_select");
    EXPECT_TRUE(Log::tailContains("did you mean \"size\"?"));
}

}  // namespace
}  // namespace pb
