#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

namespace pb {

// The debug log. Everything goes through spdlog's default logger, which writes warnings to stderr, to
// an optional file (see LogFileSink: the previous run's is kept, repeats are folded, the size is
// capped) and to an in-memory tail that tests and the state dump read.
namespace Log {

// Installs the default logger; safe to call again (a later call replaces the file sink).
void init(const std::filesystem::path& file = {}, bool toConsole = true);
// The last `count` formatted lines, oldest first.
std::vector<std::string> tail(size_t count = 50);
void clearTail();
// True when any line in the tail contains `text`.
bool tailContains(const std::string& text);

}  // namespace Log

}  // namespace pb
