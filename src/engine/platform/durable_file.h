#pragma once

#include <filesystem>
#include <string_view>

namespace pb {

// Writes that survive a crash or a power cut. Failures are logged as "<owner>: cannot ..." with the
// path and the system's reason, and return false.

// The file holds `text` on the disk, not only in the page cache, when this returns true.
bool writeFileSynced(const std::filesystem::path& path, std::string_view text, std::string_view owner);
// The folder's entries (a rename into it) are on the disk (in a browser, on their way to its
// storage) when this returns true.
bool syncFolder(const std::filesystem::path& folder, std::string_view owner);
// Replaces `path` by a file holding `text` through a synced temporary renamed over it, so the file
// holds the old or the new text at any instant.
bool replaceFileDurably(const std::filesystem::path& path, std::string_view text, std::string_view owner);

}  // namespace pb
