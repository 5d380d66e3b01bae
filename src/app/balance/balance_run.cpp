/*
 * Plays the chosen levels over a range of seeds, a child process for each seed, and turns the
 * outcomes into a printed table, a JSON file and a chart. The parent first registers the game
 * types and picks the levels, then forks children while keeping at most the allowed number
 * running. A child hands its result back as outcome.json in its own folder, which the parent reads
 * once wait reports a clean exit. A seed that fails is reported and left out, so the table can
 * still be made from the rest, but the exit code is then 1.
 */
#include "app/balance/balance_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "app/balance/balance_chart.h"
#include "app/balance/balance_table.h"
#include "app/balance/balance_trial.h"
#include "app/content_folders.h"
#include "app/options.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/host/game_host.h"
#include "engine/scene/build_list.h"
#include "game/game_types.h"
#include "game/level/endless_arena.h"
#include "game/level/level_order.h"

namespace pb {

namespace {

// What a seed's process left, if it left a whole outcome.
std::optional<SeedOutcome> readOutcome(const std::filesystem::path& file) {
    // A missing or cut-off file makes the parser return a discarded value, as its exceptions are
    // switched off. Valid JSON of the wrong shape gets past that and throws in seedFromJson, which
    // is caught below.
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    try {
        return seedFromJson(j);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The levels to play: every scene of the build list that is a level, and the endless arena, or the
// one asked for.
std::vector<int> levelsToPlay(const BuildList& build, const std::optional<std::string>& asked, bool& ok) {
    std::vector<int> levels;
    ok = true;
    for (int i = 0; i < build.size(); ++i) {
        const std::string& name = build.scenes()[size_t(i)];
        // The filter comes before the match with the asked name, so asking for a scene that is not
        // a level finds nothing and is refused like an unknown name. A number is matched against
        // the position in the build list, so "3" means scenes()[3].
        if (!isLevelScene(name) && name != kArenaScene) continue;
        if (!asked || *asked == name || *asked == std::to_string(i)) levels.push_back(i);
    }
    if (asked && levels.empty()) {
        std::fprintf(stderr, "--balance --scene %s: no level of that name or build index\n", asked->c_str());
        ok = false;
    }
    return levels;
}

// Runs one seed in a child process, which leaves its outcome in its folder.
pid_t startSeed(const TrialSetup& setup) {
    // Text still in the stdio buffers would be copied into the child and printed a second time
    // when the child flushes.
    std::fflush(nullptr);
    const pid_t child = fork();
    // The parent leaves here with the child's id, or with -1 when fork failed. Only the child goes
    // on to play.
    if (child != 0) return child;
    const SeedOutcome outcome = playTrial(setup);
    std::ofstream(setup.dataFolder / "outcome.json") << seedJson(outcome).dump();
    std::fflush(nullptr);
    // _exit ends the child without the exit handlers and static destructors it inherited from the
    // parent. It also keeps the child from returning into the parent's loop and starting seeds
    // itself. The outcome file is already closed, as its stream was a temporary.
    _exit(0);
}

}  // namespace

int runBalance(const Options& options) {
    Log::init({}, false);
    const std::filesystem::path content = contentFolder(options);
    if (const ContentErrors errors = registerGameTypes(content); !errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
        return 1;
    }
    std::vector<int> levels;
    {
        // This host is needed only for its build list. The block destroys it before the first
        // fork, so the children do not inherit a live one.
        GameHost host({content, options.seed, {}}, std::make_unique<HeadlessAudio>(""));
        if (!host.ok()) {
            for (const auto& e : host.errors()) std::fprintf(stderr, "%s\n", e.text().c_str());
            return 1;
        }
        bool ok = true;
        levels = levelsToPlay(host.scenes().buildList(), options.scene, ok);
        if (!ok) return 2;
    }

    const std::filesystem::path out =
        options.balanceOut.empty() ? std::filesystem::current_path() : options.balanceOut;
    const std::filesystem::path scratch = out / ".balance-runs";
    std::error_code ec;
    // Clearing the folder first keeps an outcome.json left by an interrupted run from being read
    // as a result of this one.
    std::filesystem::remove_all(scratch, ec);
    std::filesystem::create_directories(scratch, ec);
    if (ec) {
        std::fprintf(stderr, "--balance-out %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }

    // Holds the children not yet waited for. Its size is the number of busy slots, and the stored
    // setup tells where a finished child's outcome lies.
    std::map<pid_t, TrialSetup> running;
    std::vector<SeedOutcome> outcomes;
    auto collect = [&](pid_t pid, int status) {
        auto it = running.find(pid);
        if (it == running.end()) return;
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (auto outcome = finished ? readOutcome(it->second.dataFolder / "outcome.json") : std::nullopt)
            outcomes.push_back(*std::move(outcome));
        else
            std::fprintf(stderr, "--balance: seed %llu did not finish\n",
                         static_cast<unsigned long long>(it->second.seed));
        running.erase(it);
    };
    for (int i = 0; i < options.seeds; ++i) {
        while (int(running.size()) >= options.jobs) {
            int status = 0;
            collect(wait(&status), status);
        }
        // With a base seed of 10, i = 2 gives folder seed3 and seed 12. A try lasts at most 900
        // seconds of game time unless the options say otherwise.
        TrialSetup setup{content, scratch / ("seed" + std::to_string(i + 1)), levels,
                         options.seed + uint64_t(i), options.seconds.value_or(900)};
        std::filesystem::create_directories(setup.dataFolder, ec);
        const pid_t child = startSeed(setup);
        // A failed fork only stops new seeds. The children already running are still collected
        // below, and the missing outcomes make the exit code 1.
        if (child < 0) {
            std::fprintf(stderr, "--balance: cannot start a process\n");
            break;
        }
        running.emplace(child, setup);
    }
    while (!running.empty()) {
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        collect(pid, status);
    }
    // The outcomes are in memory by now, and the folder must stay until the last child has been
    // collected.
    std::filesystem::remove_all(scratch, ec);
    if (outcomes.empty()) return 1;
    // The processes finish in whatever order the machine lets them; the runs are listed by seed, so
    // two runs of the same seeds read the same.
    std::sort(outcomes.begin(), outcomes.end(),
              [](const SeedOutcome& a, const SeedOutcome& b) { return a.seed < b.seed; });

    const BalanceTable table = summarise(outcomes);
    std::fputs(tableText(table).c_str(), stdout);
    std::ofstream(out / "balance.json") << tableJson(table, outcomes).dump(2) << "\n";
    const bool drawn = drawBalanceChart(table, out / "balance.png", options.font);
    return drawn && int(outcomes.size()) == options.seeds ? 0 : 1;
}

}  // namespace pb
