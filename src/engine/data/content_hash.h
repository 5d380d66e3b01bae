#pragma once

#include <filesystem>
#include <string>

namespace pb {

// A fingerprint of a content folder, as 16 hex digits: every file's path inside it and its bytes,
// in path order. A recording keeps it, so a replay can tell that the content has changed since.
std::string contentHash(const std::filesystem::path& folder);

}  // namespace pb
