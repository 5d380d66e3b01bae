// The gun table in a copy of the content is what the game reads: the shops charge the table's
// price and the pilot pays it, and a broken row is refused where the game and the checker start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/headless_runs.h"
#include "engine/platform/settings_store.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

class GunTableContentTest : public test::HeadlessRuns {
protected:
    // A copy of the shipped content whose gun table has `from` replaced by `to`.
    fs::path contentWith(const std::string& from, const std::string& to) {
        const fs::path content = dir / "content";
        fs::copy(PB_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        std::ifstream in(content / "guns.json");
        std::stringstream text;
        text << in.rdbuf();
        const std::string table = text.str();
        EXPECT_NE(table.find(from), std::string::npos) << from;
        std::ofstream(content / "guns.json") << std::regex_replace(table, std::regex(from), to);
        return content;
    }
    // A level-1 run with the pilot from `coins`, in the content of `content`.
    nlohmann::json pilotRun(const std::string& name, const fs::path& content, float coins) {
        SettingsStore saved(dir / name);
        saved.SetFloat("coins", coins);
        EXPECT_TRUE(saved.save());
        const test::CommandResult run =
            play(name, "--autoplay --seed 2 --scene level1 --seconds 12 --content " + content.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return dump(name);
    }
};

TEST_F(GunTableContentTest, ThePilotBuysAGunAtThePriceTheTableGivesIt) {
    const fs::path cheaper = contentWith(R"("price": 1500)", R"("price": 900)");
    const nlohmann::json shipped = pilotRun("shipped", PB_SOURCE_DIR "/content", 950);
    const nlohmann::json cheap = pilotRun("cheap", cheaper, 950);
    EXPECT_FALSE(shipped["settings"].contains("gassyreferenceTXT")) << "950 coins do not buy a gun of 1500";
    ASSERT_TRUE(cheap["settings"].contains("gassyreferenceTXT")) << cheap.dump();
    EXPECT_EQ(cheap["settings"]["gassyreferenceTXT"], 2);
    EXPECT_LT(cheap["settings"]["coins"].get<float>(), 950 - 900 + 200.0f) << "900 of its coins went on it";
}

TEST_F(GunTableContentTest, ABrokenRowIsRefusedByTheGameAndTheCheckerWithItsPlace) {
    const fs::path broken = contentWith(R"("price": 1500)", R"("price": "cheap")");
    const test::CommandResult game = play("broken", "--frames 5 --content " + broken.string());
    const test::CommandResult check = test::runCommand(std::string(PB_SCENE_CHECK) + " " + broken.string());
    for (const test::CommandResult* run : {&game, &check}) {
        EXPECT_NE(run->exitCode, 0);
        EXPECT_NE(run->output.find("guns.json:3: guns[0]: \"price\""), std::string::npos) << run->output;
    }
}

}  // namespace
}  // namespace pb
