#pragma once

#include <filesystem>

namespace pb {

struct Options;

// The folders the game reads: as given on the command line, else next to the executable (an
// installed game), else the tree it was built from.
std::filesystem::path contentFolder(const Options& options);
std::filesystem::path soundFolder(const Options& options);

}  // namespace pb
