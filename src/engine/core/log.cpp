/*
 * Assembles spdlog's default logger from an in-memory ring, an optional console and an optional
 * file, and reads the ring back as text. The ring sits in a function-local static that each init
 * puts into its new logger, so lines logged earlier stay readable after a later init.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/core/log_file_sink.h"

namespace pb::Log {

namespace {
constexpr size_t kTailLines = 256;

std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt>& tailSink() {
    static auto sink = [] {
        auto s = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kTailLines);
        // Keeps the message text alone, without time or level, so a search of the tail matches
        // what the caller logged.
        s->set_pattern("%v");
        return s;
    }();
    return sink;
}

void ensureInitialised() {
    static bool done = false;
    if (!done) {
        done = true;
        init({}, true);
    }
}
}  // namespace

void init(const std::filesystem::path& file, bool toConsole) {
    std::vector<spdlog::sink_ptr> sinks{tailSink()};
    if (toConsole) {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The limit sits on this sink alone: the logger lets debug lines through, and they still
        // reach the ring and the file.
        console->set_level(spdlog::level::warn);
        sinks.push_back(console);
    }
    if (!file.empty()) {
        std::string error;
        if (auto sink = LogFileSink::open(file, &error)) {
            sinks.push_back(std::move(sink));
        } else {
            // No log file is no reason to stop the game; say so where the player's tools can see it.
            std::fprintf(stderr, "log: cannot open %s: %s\n", file.string().c_str(), error.c_str());
        }
    }
    auto logger = std::make_shared<spdlog::logger>("packbreaker", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

std::vector<std::string> tail(size_t count) {
    ensureInitialised();
    auto lines = tailSink()->last_formatted(count);
    // The formatter ends each line with the platform's line break; "ready\r\n" comes out as
    // "ready".
    for (auto& line : lines)
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return lines;
}

void clearTail() {
    // The ring buffer has no clear; swapping in a fresh sink keeps the other sinks as they are.
    ensureInitialised();
    auto logger = spdlog::default_logger();
    auto& sinks = logger->sinks();
    auto fresh = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kTailLines);
    fresh->set_pattern("%v");
    // The logger's list is changed before the static: the old ring is recognised by comparing with
    // tailSink(), which would no longer match once it returned the fresh one.
    for (auto& s : sinks)
        if (s == tailSink()) s = fresh;
    tailSink() = fresh;
}

bool tailContains(const std::string& text) {
    for (const auto& line : tail(kTailLines))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace pb::Log
