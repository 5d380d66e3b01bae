#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "support/test_wanderer.h"

namespace {
// Every test binary sees the same registry and a log whose tail tests can read. Each test process
// gets a scratch folder of its own: the suite runs its tests side by side, and other checkouts'
// suites may run on the same machine, so fixed names under /tmp would trample each other. The
// game's caches go there too, for the game runs the tests start: never into the user's own.
class PackbreakerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        pb::Log::init({}, false);
        for (const pb::ContentError& e : pb::registerGameTypes(PB_SOURCE_DIR "/content"))
            ADD_FAILURE() << e.text();
        pb::TypeRegistry::instance().add<pb::test::TestWanderer>("TestWanderer");
        std::error_code ec;
        const char* base = std::getenv("TMPDIR");
        scratch_ =
            std::filesystem::path(base && *base ? base : "/tmp") / ("pb-tests-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch_, ec);
        if (!ec) setenv("TEST_TMPDIR", scratch_.c_str(), 1);
        setenv("XDG_CACHE_HOME", (scratch_ / "cache").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }

private:
    std::filesystem::path scratch_;
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new PackbreakerEnvironment);
}  // namespace
