// A coin pack bought in a game that is killed (SIGKILL, as a crash or the system would) between its
// grant and the save of it, or between the save and the store's confirmation: the next start pays
// the pack exactly once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/headless_runs.h"

namespace pb {
namespace {

class PurchaseCrash : public test::HeadlessRuns {
protected:
    // Buys the third pack in the coin store with the store answering yes, and kills the game as it
    // stops at `point`. False when the game did not stop there.
    bool buyAndKillAt(const std::string& point) {
        const auto tap =
            script("tap.jsonl", "{\"scene\": \"coin_store\"}\n{\"frame\": 5, \"tap\": \"pack3\"}\n");
        const std::string data = (dir / "game").string();
        std::vector<std::string> args{PB_EXECUTABLE, "--headless", "--data-dir", data,
                                      "--input",     tap.string(), "--store",    "complete",
                                      "--frames",    "600",        "--stop-at",  point};
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, WUNTRACED);
        const bool stopped = WIFSTOPPED(status);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return stopped;
    }
    // The coin balance a fresh start of the game finds, as its state dump shows it.
    float coinsAfterRestart() {
        const auto run = play("game", "--frames 10");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return dump("game")["coins"].get<float>();
    }
    // The coins on disk before any restart, 0 when none were saved.
    float savedCoins() const {
        std::ifstream in(dir / "game" / "settings.json");
        return in ? nlohmann::json::parse(in)["floats"].value("coins", 0.0f) : 0;
    }
    nlohmann::json storeFile() const {
        std::ifstream in(dir / "game" / "store.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
};

// Twice in a row: the second pack's number comes after the first one's in the journal's mark.
TEST_F(PurchaseCrash, KilledBeforeTheGrantWasSavedThePackIsPaidOnceOnRestart) {
    for (int bought = 1; bought <= 2; ++bought) {
        SCOPED_TRACE("pack " + std::to_string(bought));
        ASSERT_TRUE(buyAndKillAt("purchase-granted"));
        EXPECT_FLOAT_EQ(savedCoins(), (bought - 1) * 10000.0f) << "the grant died with the process";
        EXPECT_EQ(storeFile()["pending"].size(), 1u) << "the store still waits for its confirmation";
        EXPECT_FLOAT_EQ(coinsAfterRestart(), bought * 10000.0f);
        EXPECT_TRUE(storeFile()["pending"].empty());
        EXPECT_FLOAT_EQ(coinsAfterRestart(), bought * 10000.0f);
    }
}

TEST_F(PurchaseCrash, KilledAfterTheSaveButBeforeTheConfirmationThePackIsNotPaidAgain) {
    for (int bought = 1; bought <= 2; ++bought) {
        SCOPED_TRACE("pack " + std::to_string(bought));
        ASSERT_TRUE(buyAndKillAt("purchase-saved"));
        EXPECT_FLOAT_EQ(savedCoins(), bought * 10000.0f);
        EXPECT_EQ(storeFile()["pending"].size(), 1u);
        EXPECT_FLOAT_EQ(coinsAfterRestart(), bought * 10000.0f);
        EXPECT_TRUE(storeFile()["pending"].empty());
        EXPECT_FLOAT_EQ(coinsAfterRestart(), bought * 10000.0f);
    }
}

}  // namespace
}  // namespace pb
