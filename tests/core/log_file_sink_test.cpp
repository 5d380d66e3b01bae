/*
 * Checks a spdlog sink by the text it leaves on disk, in a scratch folder made before each test
 * and removed after it. Tests log through a logger that the fixture wraps around the sink, then
 * read the file back as lines, in places while the logger is still open. Repeated lines, the size
 * cap and what becomes of an earlier file are covered.
 */
#include "engine/core/log_file_sink.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include "support/command_run.h"

namespace pb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogFileSinkTest : public testing::Test {
protected:
    void SetUp() override { dir = test::freshScratchFolder("log-"); }
    void TearDown() override { fs::remove_all(dir); }

    std::shared_ptr<spdlog::logger> open(std::size_t maxBytes = LogFileSink::kMaxBytes) {
        std::string error;
        auto sink = LogFileSink::open(file(), &error, maxBytes);
        EXPECT_TRUE(sink) << error;
        if (!sink) return nullptr;
        // Level and message without a time, so that lines can be compared exactly.
        sink->set_pattern("%l %v");
        auto logger = std::make_shared<spdlog::logger>("test", sink);
        logger->set_level(spdlog::level::debug);
        return logger;
    }
    fs::path file() const { return dir / "packbreaker.log"; }

    fs::path dir;
};

TEST_F(LogFileSinkTest, ALineRepeatedFrameAfterFrameIsWrittenOnceWithItsCount) {
    auto log = open();
    log->info("level start");
    for (int frame = 0; frame < 200'000; ++frame) log->info("GAME WON");
    log->warn("menu");
    log->warn("menu");
    log->flush();
    log->info("GAME WON");
    log->info("GAME WON");
    // Of 200000 equal lines the first is written and 199999 are counted; the count line carries
    // the level of the line it sums up.
    EXPECT_THAT(linesOf(file()),
                ElementsAre("info level start", "info GAME WON", "info last line repeated 199999 times",
                            "warning menu", "warning last line repeated 1 times", "info GAME WON"))
        << "every line is on the disk as soon as it is logged, but for the repeats still counting";
    // The logger holds the last reference to the sink, so this destroys it and writes the pending
    // count.
    log.reset();
    EXPECT_EQ(linesOf(file()).back(), "info last line repeated 1 times") << "closing the file sums up";
}

TEST_F(LogFileSinkTest, TheFileStopsAtItsCapWithOneClosingLine) {
    auto log = open(4096);
    for (int i = 0; i < 10'000; ++i) log->info("line {}", i);
    log->flush();
    EXPECT_LE(fs::file_size(file()), 4096u + 200);
    EXPECT_THAT(linesOf(file()).back(), HasSubstr("reached its cap of 4096 bytes"));
}

TEST_F(LogFileSinkTest, ThePreviousRunsFileIsKeptAndAFifoIsNotWaitedOn) {
    // The temporary logger dies with the statement, which closes the file before the next open.
    open()->info("first run");
    open()->info("second run");
    EXPECT_THAT(linesOf(file()), ElementsAre("info second run"));
    EXPECT_THAT(linesOf(dir / "packbreaker.log.1"), ElementsAre("info first run"));

    fs::remove(file());
    // Opening a FIFO for writing blocks until a reader comes, so a sink that opened it would hang
    // here.
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    open()->info("after the FIFO");
    EXPECT_THAT(linesOf(file()), ElementsAre("info after the FIFO")) << "the FIFO was moved away, unopened";
    EXPECT_EQ(fs::status(dir / "packbreaker.log.1").type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace pb
