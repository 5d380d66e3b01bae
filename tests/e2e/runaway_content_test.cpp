// Content that asks for more than a phone holds: a template that spawns itself, a crowd of moving
// bodies. The checker names the first, the game caps it; the second is refused at load.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/headless_runs.h"
#include "engine/core/world.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

using RunawayContent = HeadlessRuns;

// The same fixture goes to the checker and to the game. The checker must fail it, while the game
// must still play its ten seconds and exit normally.
TEST_F(RunawayContent, ATemplateThatSpawnsItselfIsReportedAndCappedInTheGame) {
    const std::string content = PB_SOURCE_DIR "/tests/fixtures/spawn_loop";
    const CommandResult check = runCommand(PB_SCENE_CHECK " " + content);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(
        check.output.find("loops/breeder.json: spawns a copy of itself (loops/breeder -> loops/breeder)"),
        std::string::npos)
        << check.output;

    const CommandResult run = play("breeding", "--content " + content + " --seconds 10");
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    const nlohmann::json state = dump("breeding");
    EXPECT_LE(state["tags"]["Enemy"].get<size_t>(), World::kMaxLiveObjects);
    // Dumping the log as JSON puts a backslash before each quote inside a string, so the text
    // searched for carries those backslashes too.
    EXPECT_NE(state["log"].dump().find("refused a copy of the template \\\"loops/breeder\\\""),
              std::string::npos)
        << state["log"];
    // Ten seconds are 600 frames, so a line for each frame's refusal would go far past the limit
    // of 20.
    std::ifstream log(dir / "breeding" / "packbreaker.log");
    int lines = 0;
    for (std::string line; std::getline(log, line);) ++lines;
    EXPECT_LT(lines, 20) << "one refusal a frame folds into one line with its count";
}

TEST_F(RunawayContent, ASceneOfTooManyMovingBodiesIsRefusedAtLoad) {
    const fs::path content = dir / "content";
    fs::copy(PB_SOURCE_DIR "/tests/fixtures/cli", content, fs::copy_options::recursive);
    // This unnamed stream closes at the end of the statement, so the new scene list is on the disk
    // before the game starts.
    std::ofstream(content / "build.json") << R"(["crowd"])";
    std::ofstream scene(content / "scenes" / "crowd.json");
    scene << R"({"name": "crowd", "objects": [)";
    for (int i = 0; i < 19'000; ++i)
        scene
            << (i ? "," : "")
            << R"({"name": "ball", "body": {"type": "dynamic"}, "collider": {"shape": "circle", "radius": 1}})";
    scene << "]}";
    // Closing writes out what is still buffered. Without it the game could read a scene cut short
    // and fail for another reason than its 19000 bodies.
    scene.close();
    const CommandResult run = play("crowd", "--content " + content.string() + " --frames 30");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("19000 dynamic bodies"), std::string::npos) << run.output.substr(0, 2000);
}

}  // namespace
}  // namespace pb::test
