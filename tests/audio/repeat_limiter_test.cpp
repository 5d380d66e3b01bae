/*
 * Checks that a clip started again too soon is folded into its first copy, first on the limiter
 * alone with given times, then through the game's sound calls and the headless record.
 */
#include <gtest/gtest.h>

#include "engine/audio/repeat_limiter.h"
#include "support/game_world.h"

namespace pb {
namespace {

TEST(RepeatLimiter, AClipStartedAgainWithinTheWindowIsHeardThroughItsFirstCopy) {
    // One limiter serves all the rows, so their order matters.
    RepeatLimiter limiter;
    struct Start {
        const char* clip;
        double at;
        bool heard;
    };
    // The start at 10.049 is folded and the one at 10.05 is heard, so the window is 0.05 s,
    // counted from the last start that was heard. Folded starts do not extend it, and Laser1 has
    // its own window.
    const Start starts[] = {
        {"explosion", 10.0, true}, {"explosion", 10.0, false}, {"explosion", 10.049, false},
        {"Laser1", 10.0, true},    {"explosion", 10.05, true}, {"explosion", 10.2, true},
        {"explosion", 3.0, true},  // a clock that went back (a new run's) starts over
    };
    for (const Start& s : starts) EXPECT_EQ(limiter.admit(s.clip, s.at), s.heard) << s.clip << " at " << s.at;
}

TEST(RepeatLimiter, TheHeadlessRecordKeepsEveryCallAndMarksTheFoldedOnes) {
    test::GameWorld game;
    game.addServices();
    SoundManagerScript::PlaySound("impact");
    SoundManagerScript::PlaySound("impact");
    // The frames move the game's clock past the window. Without them the third call would be
    // folded too.
    game.frames(6);
    SoundManagerScript::PlaySound("impact");
    ASSERT_EQ(game.audio.countOf("impact"), 3u);
    EXPECT_TRUE(game.audio.plays()[0].heard);
    EXPECT_FALSE(game.audio.plays()[1].heard);
    EXPECT_TRUE(game.audio.plays()[2].heard) << "six frames later it sounds again";
}

}  // namespace
}  // namespace pb
