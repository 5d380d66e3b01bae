#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/interned_name.h"

namespace pb {
namespace {

TEST(InternedName, OneCopyPerTextThatStaysPutWhileTheTableGrowsFromAnyThread) {
    const std::string& shot = internName("player_bullet_purple");
    EXPECT_EQ(shot, "player_bullet_purple");
    EXPECT_EQ(&internName(std::string("player_bullet_") + "purple"), &shot);
    EXPECT_NE(&internName("player_bullet_white"), &shot);
    EXPECT_EQ(internName(""), "");

    // Two threads naming the same new texts get the same copies, and the first one is where it was.
    std::vector<const std::string*> seen[2];
    auto name = [](int i) { return "interned-test-name-" + std::to_string(i); };
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) seen[1].push_back(&internName(name(i)));
    });
    for (int i = 0; i < 2000; ++i) seen[0].push_back(&internName(name(i)));
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(&internName("player_bullet_purple"), &shot);
    EXPECT_EQ(shot, "player_bullet_purple");
}

}  // namespace
}  // namespace pb
