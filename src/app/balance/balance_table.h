#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/balance/balance_trial.h"

namespace pb {

// One level over all seeds.
struct LevelRow {
    int buildIndex = 0;
    std::string scene;
    std::string kind;
    int seeds = 0;
    float winRate = 0;  // share of seeds won on the first try
    double medianSeconds = 0;
    double worstSeconds = 0;  // the longest clear among the wins; the time limit when none won
    float medianHealthLeft = 0;
    float medianCoins = 0;
    float medianAllies = 0;
    float idleLossRate = 0;  // share of seeds in which the idle player lost
    double idleMedianSeconds = 0;
};

struct BalanceTable {
    std::vector<LevelRow> rows;
    int seeds = 0;
    float campaignCoins = 0;  // the median over seeds of all coins earned in the campaign
};

BalanceTable summarise(const std::vector<SeedOutcome>& seeds);

// A Markdown table, one level a line, and the campaign's coins under it.
std::string tableText(const BalanceTable& table);
// One seed's runs, as the table's JSON lists them and as a seed's process hands them back; reading
// throws nlohmann::json's errors on a file that is not one.
nlohmann::json seedJson(const SeedOutcome& seed);
SeedOutcome seedFromJson(const nlohmann::json& j);
nlohmann::json tableJson(const BalanceTable& table, const std::vector<SeedOutcome>& seeds);

}  // namespace pb
