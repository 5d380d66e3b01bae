/*
 * Condenses the outcomes of many seeds into one row per level and renders the result as Markdown
 * or JSON. summarise walks the levels by their position in the first seed's pilot list and gathers
 * that position from each seed, so the seeds must have played the same levels in the same order.
 * The figures stay unrounded in the table, and the small formatting helpers round them only for
 * the text. The JSON conversions are generated from the field lists near the end and also carry a
 * single seed's outcome between processes.
 */
#include "app/balance/balance_table.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace pb {

namespace {

// Takes its own copy because it sorts. An even count averages the two middle values, so 1, 3, 4,
// 10 gives 3.5, and an empty list gives 0.
template <class T>
double median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? double(values[mid]) : (double(values[mid - 1]) + double(values[mid])) / 2;
}

// Rounds to whole seconds before splitting them, so 59.6 becomes 60 and reads "1:00" instead of
// "0:60".
std::string clock(double seconds) {
    char text[32];
    const long whole = long(seconds + 0.5);
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// An idle player falls within a minute, and the levels are told apart by fractions of a second.
std::string tenths(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string percent(float share) {
    return std::to_string(int(share * 100 + 0.5f)) + " %";
}

std::string markdownRow(std::initializer_list<std::string> cells) {
    std::string row = "|";
    for (const std::string& cell : cells) row += " " + cell + " |";
    return row + "\n";
}

}  // namespace

BalanceTable summarise(const std::vector<SeedOutcome>& seeds) {
    BalanceTable table;
    table.seeds = int(seeds.size());
    if (seeds.empty()) return table;
    std::vector<float> campaign;
    for (const SeedOutcome& s : seeds) {
        // Sums one seed's first tries over its levels other than the arena. The median is taken
        // over these sums, which is not the same as adding up the levels' medians.
        float coins = 0;
        for (const LevelOutcome& l : s.pilot)
            if (l.kind != "arena") coins += l.coinsEarned;
        campaign.push_back(coins);
    }
    table.campaignCoins = float(median(campaign));
    for (size_t level = 0; level < seeds.front().pilot.size(); ++level) {
        LevelRow row;
        std::vector<double> times, wonTimes, idleTimes;
        std::vector<float> health, coins, allies;
        int wins = 0, idleLosses = 0;
        for (const SeedOutcome& s : seeds) {
            if (level >= s.pilot.size()) continue;
            const LevelOutcome& l = s.pilot[level];
            // Each seed overwrites these three with its own values, which agree as long as the
            // position means the same level in each seed.
            row.buildIndex = l.buildIndex;
            row.scene = l.scene;
            row.kind = l.kind;
            ++row.seeds;
            wins += l.won;
            times.push_back(l.seconds);
            if (l.won) wonTimes.push_back(l.seconds);
            if (l.won) health.push_back(l.healthLeft);
            coins.push_back(l.coinsEarned);
            allies.push_back(float(l.alliesBought));
            // The idle runs are matched to the pilot's by position too, and a seed with a shorter
            // idle list adds nothing here.
            if (level < s.idle.size()) {
                idleLosses += s.idle[level].lost;
                idleTimes.push_back(s.idle[level].seconds);
            }
        }
        if (row.seeds == 0) continue;
        row.winRate = float(wins) / float(row.seeds);
        // Lost tries would mix times of death into the clear times, so they count only when no
        // seed won. With wins at 80 and 100 and a loss at 20, the median is 90 and the worst 100.
        row.medianSeconds = median(wonTimes.empty() ? times : wonTimes);
        row.worstSeconds = wonTimes.empty() ? *std::max_element(times.begin(), times.end())
                                            : *std::max_element(wonTimes.begin(), wonTimes.end());
        // Health is gathered from wins alone, so a level nobody won shows 0.
        row.medianHealthLeft = float(median(health));
        row.medianCoins = float(median(coins));
        row.medianAllies = float(median(allies));
        row.idleLossRate = float(idleLosses) / float(row.seeds);
        row.idleMedianSeconds = median(idleTimes);
        table.rows.push_back(row);
    }
    return table;
}

std::string tableText(const BalanceTable& table) {
    std::string out =
        markdownRow({"level", "kind", "win rate", "median clear", "worst clear", "median health left",
                     "coins earned", "allies bought", "idle player lost", "idle survives"}) +
        "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelRow& r : table.rows) {
        char allies[16];
        // The median of an even number of seeds can end in a half. %g prints 2.5 as "2.5" and 2 as
        // plain "2".
        std::snprintf(allies, sizeof allies, "%g", r.medianAllies);
        out +=
            markdownRow({r.scene, r.kind, percent(r.winRate), clock(r.medianSeconds), clock(r.worstSeconds),
                         percent(r.medianHealthLeft), std::to_string(int(r.medianCoins + 0.5f)), allies,
                         percent(r.idleLossRate), tenths(r.idleMedianSeconds)});
    }
    out += "\n" + std::to_string(table.seeds) +
           " seeds; the medians of the wins (in the arena, which is never won, of the time survived). Coins "
           "earned over the campaign: " +
           std::to_string(int(table.campaignCoins + 0.5f)) + " (median).\n";
    return out;
}

// One description of each record's fields serves both ways: what a seed's process writes is what
// the table reads back.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelOutcome, buildIndex, scene, kind, won, seconds, healthLeft,
                                   coinsEarned, alliesBought)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(IdleOutcome, buildIndex, lost, seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SeedOutcome, seed, pilot, idle)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelRow, buildIndex, scene, kind, seeds, winRate, medianSeconds,
                                   worstSeconds, medianHealthLeft, medianCoins, medianAllies, idleLossRate,
                                   idleMedianSeconds)

nlohmann::json seedJson(const SeedOutcome& seed) {
    // The return converts through the functions the macros above generate, so those must come
    // before this point.
    return seed;
}

SeedOutcome seedFromJson(const nlohmann::json& j) {
    // The generated reader requires each listed field and throws when one is missing. A field
    // added to a record must be added to its macro as well, or it is lost on the way from the
    // child.
    return j.get<SeedOutcome>();
}

nlohmann::json tableJson(const BalanceTable& table, const std::vector<SeedOutcome>& seeds) {
    return {{"seeds", table.seeds},
            {"campaignCoins", table.campaignCoins},
            {"levels", table.rows},
            {"runs", seeds}};
}

}  // namespace pb
