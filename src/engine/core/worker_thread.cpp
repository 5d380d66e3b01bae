/*
 * Starts a thread for the given work, or returns nullopt so that the caller can do it itself; a
 * refused thread is logged, not thrown.
 */
#include "engine/core/worker_thread.h"

#include <system_error>

#include <spdlog/spdlog.h>

namespace pb {

std::optional<std::thread> startWorkerThread(std::function<void()> work, std::string_view purpose) {
#ifdef __EMSCRIPTEN__
    (void)work;
    (void)purpose;
    return std::nullopt;
#else
    try {
        return std::thread(std::move(work));
    } catch (const std::system_error& error) {
        spdlog::warn("no thread {}: {}", purpose, error.what());
        return std::nullopt;
    }
#endif
}

}  // namespace pb
