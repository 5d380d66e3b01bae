// A level left standing won for an hour: its "GAME WON" line every frame folds into a few lines of
// the log file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "support/level_session.h"

namespace pb {
namespace {

class IdleWonLevel : public test::LevelSession {
protected:
    void TearDown() override {
        test::LevelSession::TearDown();
        Log::init();
    }
};

TEST_F(IdleWonLevel, AnHourOnAWonLevelAddsAHandfulOfLinesToTheLog) {
    const std::filesystem::path file = dataFolder / "packbreaker.log";
    std::filesystem::create_directories(dataFolder);
    Log::init(file, false);
    startLevel(1);
    frames(60);
    for (const char* tag : {"Enemy", "Clown", "bigImp", "powerPacks"})
        for (GameObject* o : world.FindGameObjectsWithTag(tag)) world.Destroy(o);
    constexpr int kHour = 60 * 60 * 60;
    frames(kHour);
    EXPECT_TRUE(Log::tailContains("GAME WON")) << "the level logs its win frame after frame";
    spdlog::default_logger()->flush();
    std::ifstream in(file);
    int lines = 0;
    std::string text, line;
    while (std::getline(in, line)) {
        ++lines;
        text += line + "\n";
    }
    EXPECT_LT(lines, 60) << text;
    EXPECT_NE(text.find("GAME WON"), std::string::npos) << text;
    EXPECT_NE(text.find("last line repeated"), std::string::npos) << text;
}

}  // namespace
}  // namespace pb
