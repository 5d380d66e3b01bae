// A cleared level keeps its fastest time and its most health left, each on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/platform/settings_store.h"
#include "game/level/level_best.h"
#include "game/level/level_records.h"

namespace pb::test {
namespace {

// Puts clears into a settings store and reads back the record kept for a level, along with the
// text shown for it. Time and health are compared separately, so one record can combine two
// clears: after 90 s with 50 health, a clear of 60 s with 20 leaves 60 s and 50.
struct ClearCase {
    const char* name;
    float seconds;
    int health;
    float bestSeconds;
    int bestHealth;
};

class LevelRecordAfterASecondClear : public testing::TestWithParam<ClearCase> {};

TEST_P(LevelRecordAfterASecondClear, KeepsTheFasterTimeAndTheHigherHealth) {
    const ClearCase& c = GetParam();
    // The tests here share this folder name, and since nothing is written to it, none starts with
    // another's records.
    SettingsStore store{std::filesystem::path(testing::TempDir()) / "level-records"};  // never saved
    recordClear(store, "level4", 90, 50);
    recordClear(store, "level4", c.seconds, c.health);
    const auto record = levelRecord(store, "level4");
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->seconds, c.bestSeconds);
    EXPECT_EQ(record->healthLeft, c.bestHealth);
    EXPECT_FALSE(levelRecord(store, "level5")) << "each level keeps its own";
}

// Health is capped at 100 before it is kept, so 250 becomes 100. A time of 0 rejects the clear as
// a whole: its health of 90 does not replace the 50.
INSTANTIATE_TEST_SUITE_P(LevelRecords, LevelRecordAfterASecondClear,
                         testing::Values(ClearCase{"FasterAndHealthier", 60, 80, 60, 80},
                                         ClearCase{"FasterButHurt", 60, 20, 60, 50},
                                         ClearCase{"SlowerButHealthier", 120, 80, 90, 80},
                                         ClearCase{"Worse", 120, 20, 90, 50},
                                         ClearCase{"HealthPastTheBarIsCut", 100, 250, 90, 100},
                                         ClearCase{"NoTimeAtAllIsNoClear", 0, 90, 90, 50}),
                         [](const testing::TestParamInfo<ClearCase>& info) {
                             return std::string(info.param.name);
                         });

// One bad half spoils the record: first a NaN time beside a valid health, then a valid time beside
// a health above 100. The clear that follows is worse than the stored 40 s and 140, yet is kept as
// it stands, which shows that damaged values are not compared against.
TEST(LevelRecords, ADamagedRecordReadsAsNoneAndIsReplacedByTheNextClear) {
    SettingsStore store{std::filesystem::path(testing::TempDir()) / "level-records"};  // never saved
    store.SetFloat(bestTimeKey("level2"), std::numeric_limits<float>::quiet_NaN());
    store.SetInt(bestHealthKey("level2"), 70);
    EXPECT_FALSE(levelRecord(store, "level2"));
    store.SetFloat(bestTimeKey("level2"), 40);
    store.SetInt(bestHealthKey("level2"), 140);
    EXPECT_FALSE(levelRecord(store, "level2"));
    recordClear(store, "level2", 75, 30);
    const auto record = levelRecord(store, "level2");
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->seconds, 75);
    EXPECT_EQ(record->healthLeft, 30);
}

// 65.4 s is one minute and five seconds, with the fraction left out of the text.
TEST(LevelRecords, TheButtonLineShowsTheClockAndTheHealth) {
    EXPECT_EQ(levelBest::recordText(65.4f, 84), "Best 1:05  \u00b7  84 % health");
}

}  // namespace
}  // namespace pb::test
