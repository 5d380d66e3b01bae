#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/game_types.h"
#include "support/test_wanderer.h"

namespace {
// Every test binary sees the same registry and a log whose tail tests can read.
class PackbreakerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        pb::Log::init({}, false);
        pb::registerGameTypes();
        pb::TypeRegistry::instance().add<pb::test::TestWanderer>("TestWanderer");
    }
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new PackbreakerEnvironment);
}  // namespace
