/*
 * Steps a World frame by frame under a SceneManager and checks which scene is active, which
 * objects exist and which errors are kept. LoadScene only files a request, which is carried out
 * during the next step, while loadFirst acts at once and hands its errors back. LoadSceneAsync
 * returns a handle that the tests poll between frames. Each test starts in "menu", build index 0,
 * with "level" at index 1; the objects "title" and "hero" tell the two scenes apart.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template_library.h"
#include "scene/scene_test_support.h"

namespace pb::test {
namespace {

class SceneManagerTest : public testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        ASSERT_TRUE(root.loadTags().empty());
        ContentErrors errors;
        // The manager is created here rather than as a plain member because it needs the build
        // list, which is read from the root and may report errors. Being declared last, it is
        // destroyed before the world and the library it was given.
        scenes = std::make_unique<SceneManager>(world, templates, BuildList::load(root, errors));
        ASSERT_TRUE(errors.empty()) << joined(errors);
        ASSERT_TRUE(scenes->loadFirst("menu").empty());
    }
    void frame() { world.step(1.0f / 60); }

    CollisionLayers layers = testLayers();
    ContentRoot root{fixtureFolder(), layers};
    TemplateLibrary templates{root};
    World world;
    std::unique_ptr<SceneManager> scenes;
};

TEST_F(SceneManagerTest, IsTheWorldsServiceAndKnowsTheFirstScene) {
    // No line in this fixture registers the manager, so the world must have learned of it from the
    // manager itself.
    EXPECT_EQ(world.service<SceneManager>(), scenes.get());
    EXPECT_EQ(scenes->activeScene(), "menu");
    EXPECT_EQ(scenes->buildIndex(), 0);
    EXPECT_NE(world.Find("title"), nullptr);
    // Every declared tag is known to the world, carried or not.
    EXPECT_TRUE(world.tags().find("powerPacks").has_value());
}

TEST_F(SceneManagerTest, LoadsByIndexOrNameAtTheEndOfTheFrame) {
    scenes->LoadScene(1);
    // Code that runs after LoadScene in the same frame still sees the old scene and its objects;
    // the switch waits for frame().
    EXPECT_EQ(scenes->activeScene(), "menu");
    EXPECT_NE(world.Find("title"), nullptr);
    frame();
    EXPECT_EQ(scenes->activeScene(), "level");
    EXPECT_EQ(scenes->buildIndex(), 1);
    EXPECT_EQ(world.Find("title"), nullptr);
    EXPECT_NE(world.Find("hero"), nullptr);

    scenes->LoadScene("menu");
    frame();
    EXPECT_EQ(scenes->activeScene(), "menu");
    EXPECT_EQ(scenes->buildIndex(), 0);
    EXPECT_EQ(world.Find("hero"), nullptr);
    EXPECT_NE(world.Find("title"), nullptr);
}

TEST_F(SceneManagerTest, ObjectsKeptAcrossLoadsSurviveAndTheHookRunsFirst) {
    GameObject& music = world.CreateObject("music");
    world.DontDestroyOnLoad(music);
    // Starts false, so it can only become true if the hook runs while the old scene's title still
    // exists.
    bool titleThereAtHook = false;
    int hookRuns = 0;
    scenes->setBeforeSceneChange([&] {
        ++hookRuns;
        titleThereAtHook = world.Find("title") != nullptr;
    });
    scenes->LoadScene("level");
    frame();
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(titleThereAtHook);
    // Comparing addresses shows that the very same object survived, not a new one of the same
    // name, so references held across the load stay valid.
    EXPECT_EQ(world.Find("music"), &music);
    EXPECT_EQ(world.Find("title"), nullptr);
}

TEST_F(SceneManagerTest, AFailingLoadLeavesTheSceneRunningAndReports) {
    // Empties the recorded log tail, so the match further down can only come from this test's
    // load.
    Log::clearTail();
    int hookRuns = 0;
    scenes->setBeforeSceneChange([&] { ++hookRuns; });
    // An equal count afterwards shows that the failed load left no partly built objects behind.
    const size_t objects = world.objectCount();
    scenes->LoadScene("broken");
    frame();
    EXPECT_EQ(scenes->activeScene(), "menu");
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_NE(world.Find("title"), nullptr);
    // The hook belongs to a change that goes through; a load that fails must not trigger it.
    EXPECT_EQ(hookRuns, 0);
    ASSERT_EQ(scenes->lastErrors().size(), 1u);
    const std::string text = scenes->lastErrors()[0].text();
    // The message leads from file and line to the object's name and its place in the file, where
    // objects[1] is the second entry.
    EXPECT_NE(
        text.find(
            "scenes/broken.json:5: object \"pack3\" (objects[1]): unknown component \"NoSuchComponent\""),
        std::string::npos)
        << text;
    EXPECT_TRUE(Log::tailContains(text));

    // A later good load clears the report.
    scenes->LoadScene(1);
    frame();
    EXPECT_EQ(scenes->activeScene(), "level");
    EXPECT_TRUE(scenes->lastErrors().empty());
}

TEST_F(SceneManagerTest, ABuildIndexWithNoSceneIsRejected) {
    scenes->LoadScene(7);
    scenes->LoadScene("credits");
    frame();
    EXPECT_EQ(scenes->activeScene(), "menu");
    // Both requests are bad, yet a single error remains, and it concerns "credits", the later one.
    ASSERT_EQ(scenes->lastErrors().size(), 1u);
    EXPECT_NE(scenes->lastErrors()[0].message.find("\"credits\" is not in the build list"),
              std::string::npos);
    // Even a bad index gives a usable handle, already done and failed before any frame runs, so a
    // caller can poll it without a special case.
    auto load = scenes->LoadSceneAsync(-1);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
}

TEST_F(SceneManagerTest, TheLastRequestOfAFrameWins) {
    scenes->LoadScene("broken");
    scenes->LoadScene("level");
    frame();
    EXPECT_EQ(scenes->activeScene(), "level");
    // The request that was replaced leaves no error behind.
    EXPECT_TRUE(scenes->lastErrors().empty());
}

TEST_F(SceneManagerTest, ABackgroundLoadRisesOverFramesThenActivates) {
    auto load = scenes->LoadSceneAsync(1);
    // The first sample is taken before any frame, which is why the list must begin at 0.
    std::vector<float> progress{load->progress()};
    int frames = 0;
    // The limit of ten frames keeps a load that never finishes from hanging the test; the
    // assertion after the loop then fails instead.
    while (!load->isDone() && frames < 10) {
        EXPECT_EQ(scenes->activeScene(), "menu");
        frame();
        ++frames;
        progress.push_back(load->progress());
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    // At least three frames shows that the work is spread out rather than done in one step.
    EXPECT_GE(frames, 3);
    // Equal neighbours count as sorted, so progress may pause between frames but may not fall
    // back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.front(), 0);
    EXPECT_FLOAT_EQ(progress.back(), 1);
    // Active at the end of the frame in which it finished, before the next frame starts.
    EXPECT_EQ(scenes->activeScene(), "level");
    EXPECT_NE(world.Find("hero"), nullptr);
    EXPECT_EQ(world.Find("title"), nullptr);
}

TEST_F(SceneManagerTest, AFailingBackgroundLoadEndsDoneWithErrors) {
    auto load = scenes->LoadSceneAsync(2);
    for (int i = 0; i < 10 && !load->isDone(); ++i) frame();
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_FALSE(load->errors().empty());
    // A failed load is done without reaching 1, so isDone() alone does not mean success; callers
    // must also ask failed().
    EXPECT_LT(load->progress(), 1);
    EXPECT_EQ(scenes->activeScene(), "menu");
    EXPECT_NE(world.Find("title"), nullptr);
    EXPECT_EQ(scenes->lastErrors().size(), load->errors().size());
}

TEST_F(SceneManagerTest, ALaterLoadGivesUpABackgroundLoad) {
    auto load = scenes->LoadSceneAsync(1);
    frame();
    scenes->LoadScene("menu");
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    // Gives the abandoned load several more frames in which it could wrongly activate "level".
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(scenes->activeScene(), "menu");
}

TEST_F(SceneManagerTest, LoadFirstHandsBackErrorsInsteadOfLoading) {
    auto errors = scenes->loadFirst("broken");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(scenes->activeScene(), "menu");
    // No frame() comes between this call and the next check: loadFirst switches the scene before
    // it returns, and it works with another scene already active.
    EXPECT_TRUE(scenes->loadFirst(1).empty());
    EXPECT_EQ(scenes->activeScene(), "level");
}

}  // namespace
}  // namespace pb::test
