/*
 * Writes log lines to a regular file, folding repeats and stopping at a size cap. open prepares
 * the descriptor and hands it to a sink that owns it until destruction. base_sink holds its mutex
 * around sink_it_ and flush_, which guards the repeat state. New lines and summaries both end in
 * writeLine, where bytes are counted and the cap is applied.
 */
#include "engine/core/log_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <spdlog/fmt/fmt.h>

namespace pb {

std::shared_ptr<LogFileSink> LogFileSink::open(const std::filesystem::path& path, std::string* error,
                                               std::size_t maxBytes) {
    // The previous run's log is what explains a crash on the next start.
    const std::filesystem::path previous = path.string() + ".1";
    struct stat info {};
    // lstat looks at a symlink itself, so a link at this path is moved aside rather than followed.
    if (::lstat(path.c_str(), &info) == 0) ::rename(path.c_str(), previous.c_str());
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = std::strerror(errno);
        return nullptr;
    }
    // Asks the open descriptor, not the path, so the answer is about the very thing that will be
    // written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = "not a regular file";
        return nullptr;
    }
    // On success the FILE owns the descriptor and fclose releases both; on failure it must be
    // closed here, after errno has been read.
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) {
        *error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<LogFileSink>(new LogFileSink(file, maxBytes));
}

LogFileSink::~LogFileSink() {
    std::lock_guard lock(mutex_);
    // A pending count is written while the file is still open.
    writeSummary();
    std::fclose(file_);
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    const std::string_view payload(msg.payload.data(), msg.payload.size());
    const std::string_view logger(msg.logger_name.data(), msg.logger_name.size());
    if (payload == lastPayload_ && msg.level == lastLevel_ && logger == lastLogger_) {
        // The first repeat starts the clock, and time is checked only when a repeat arrives: with
        // the first at 0:10, the summary comes with the first one at 5:10 or later. Writing it
        // zeroes the count, so the next repeat starts a new period.
        if (repeats_++ == 0) repeatsSince_ = msg.time;
        if (msg.time - repeatsSince_ >= kRepeatSummaryEvery) writeSummary();
        return;
    }
    // Must precede the assignments below: the summary goes out under the old line's logger and
    // level.
    writeSummary();
    lastPayload_.assign(payload);
    lastLevel_ = msg.level;
    lastLogger_.assign(logger);
    writeLine(msg);
}

// The logger flushes after every warning, which may be a repeat: the count waits for its end.
void LogFileSink::flush_() {
    std::fflush(file_);
}

void LogFileSink::writeSummary() {
    if (repeats_ == 0) return;
    const std::string text = fmt::format("last line repeated {} times", repeats_);
    repeats_ = 0;
    spdlog::details::log_msg summary(lastLogger_, lastLevel_, text);
    writeLine(summary);
}

void LogFileSink::writeLine(const spdlog::details::log_msg& msg) {
    if (capped_) return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    // With a cap of 100 and 90 written, a 20-byte line is replaced by the closing notice, which
    // may itself pass the cap.
    if (written_ + line.size() > maxBytes_) {
        capped_ = true;
        line.clear();
        const std::string text =
            fmt::format("the log reached its cap of {} bytes: later lines are left out", maxBytes_);
        formatter_->format(spdlog::details::log_msg(msg.logger_name, spdlog::level::warn, text), line);
    }
    written_ += std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace pb
