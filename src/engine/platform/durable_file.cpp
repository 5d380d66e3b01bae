#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

#include "engine/platform/browser_storage.h"

namespace pb {

namespace fs = std::filesystem;

namespace {

bool fail(std::string_view owner, const fs::path& path, std::string_view action, int error) {
    spdlog::error("{}: cannot {} {}: {}", owner, action, path.string(), std::strerror(error));
    return false;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count >= 0) {
            text.remove_prefix(static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The file is created afresh, never written through a link or into a FIFO: the caller clears the way.
bool writeFileSynced(const fs::path& path, std::string_view text, std::string_view owner) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(owner, path, "create", errno);
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return true;
    ::unlink(path.c_str());
    return fail(owner, path, "write", error);
}

bool syncFolder(const fs::path& folder, std::string_view owner) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(owner, folder, "open the folder", errno);
    // Some file systems cannot sync a folder and say so with EINVAL; their renames are as durable as
    // they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    if (!synced) return fail(owner, folder, "sync the folder", error);
    keepInBrowserStorage();
    return true;
}

bool replaceFileDurably(const fs::path& path, std::string_view text, std::string_view owner) {
    fs::path temp = path;
    temp += ".tmp";
    // A temporary left by a write that never finished holds nothing worth keeping.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return fail(owner, temp, "clear", errno);
    if (!writeFileSynced(temp, text, owner)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return fail(owner, path, "replace", error);
    }
    return syncFolder(path.parent_path(), owner);
}

}  // namespace pb
