#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pb::bench {

// Figures a run leaves for the closing table, by name ("swarm.ratio.20000", say); the last value
// recorded under a name is the one shown.
using Figures = std::map<std::string, double>;
void recordFigure(const std::string& name, double value);

// How a benchmark fills a row of the table from the run's figures: nothing when it was not run.
using RowReading = std::function<std::optional<std::string>(const Figures&)>;
// For a namespace-scope constant, so that each benchmark file brings the reading of its own rows;
// `row` is one of the keys table.cpp lists.
bool readsRow(const std::string& row, RowReading reading);

}  // namespace pb::bench
