/*
 * Opens without blocking, checks the type of what was opened, then reads in chunks to the end or
 * past the limit.
 */
#include "engine/platform/capped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pb {

CappedRead readCappedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {errno == ENOENT ? CappedReadStatus::Missing : CappedReadStatus::Failed, {}, errno};
    CappedRead file;
    struct stat info {};
    // Checks the open descriptor, not the path, so nothing can be swapped in between check and
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {CappedReadStatus::NotAFile, {}, 0};
    }
    char chunk[16 * 1024];
    // At exactly maxBytes one more read tells a file that just fits from one too big.
    while (file.text.size() <= maxBytes) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            file = {CappedReadStatus::Failed, {}, errno};
            break;
        }
        if (count == 0) break;
        file.text.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (file.text.size() > maxBytes + 1) file.text.resize(maxBytes + 1);
    return file;
}

}  // namespace pb
