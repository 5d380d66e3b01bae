#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

namespace pb {

// The log file. Every line is on the disk when the call that logged it returns, so a killed run
// keeps its log up to its last line. A line repeated back to back (a state logged every frame) is
// written once, then summed up as "last line repeated N times" when another line comes, when the
// file is closed, and every few minutes while it lasts. Past a size cap one closing line
// says that the rest is left out.
class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr std::chrono::minutes kRepeatSummaryEvery{5};

    // Opens `path` afresh, refusing without waiting a FIFO, a device or a folder in its place; the
    // previous file is kept as `path.1`. Null, with the reason in `error`, when it cannot be opened.
    static std::shared_ptr<LogFileSink> open(const std::filesystem::path& path, std::string* error,
                                             std::size_t maxBytes = kMaxBytes);

    ~LogFileSink() override;

private:
    LogFileSink(std::FILE* file, std::size_t maxBytes) : file_(file), maxBytes_(maxBytes) {}

    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

    void writeSummary();
    void writeLine(const spdlog::details::log_msg& msg);

    std::FILE* file_;
    std::size_t maxBytes_;
    std::size_t written_ = 0;
    bool capped_ = false;
    std::string lastPayload_;
    spdlog::level::level_enum lastLevel_ = spdlog::level::off;
    std::string lastLogger_;
    std::size_t repeats_ = 0;
    spdlog::log_clock::time_point repeatsSince_{};
};

}  // namespace pb
