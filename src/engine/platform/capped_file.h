#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace pb {

enum class CappedReadStatus { Missing, Read, Failed, NotAFile };

struct CappedRead {
    CappedReadStatus status = CappedReadStatus::Read;
    // At most one byte past the limit: enough to tell that the file is too big without reading it all.
    std::string text;
    int error = 0;  // errno, when the file could not be opened or read
};

// Reads a file that outside hands may have replaced by anything. A FIFO, a device or a folder in its
// place is refused before a byte is read, without waiting on it (nobody may ever write to the FIFO,
// and a device may never end), so a reader can never hang.
CappedRead readCappedFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace pb
