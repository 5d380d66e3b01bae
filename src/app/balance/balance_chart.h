#pragma once

#include <filesystem>

#include "app/balance/balance_table.h"

namespace pb {

// Draws the table as a picture: each level's clear time (the median as a bar, the worst as a tick,
// the idle player's survival as a dot) above its health left and win rate, and writes it as a PNG.
// `font` empty: the game's own font. False (with a message) when it cannot be written.
bool drawBalanceChart(const BalanceTable& table, const std::filesystem::path& file,
                      const std::filesystem::path& font);

}  // namespace pb
