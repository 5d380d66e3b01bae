#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace pb {

// Reads sound files into the open mixer's format on a thread of its own, in the order they were asked
// for, so a scene that names a long clip (its music) starts without waiting for it. A clip needed
// before its turn is read at once by whoever needs it. Without threads (the browser) every clip is
// read when it is first needed.
class ClipDecoder {
public:
    using Ticket = size_t;
    struct Decoded {
        Mix_Chunk* chunk = nullptr;  // the taker's from now on; null when the file would not decode
        std::string error;
    };

    ClipDecoder();
    // Stops after the clip being read, and frees what was read but never taken.
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    Ticket request(std::filesystem::path file);
    // The clip of `ticket`, once, when it is read; with `wait`, it is read now or waited for.
    std::optional<Decoded> take(Ticket ticket, bool wait);
    // Grows each time a clip has been read: whether to look again for what is ready.
    uint64_t finished() const { return finished_.load(std::memory_order_acquire); }

private:
    enum class Stage : uint8_t { Queued, Reading, Read, Taken };
    struct Entry {
        std::filesystem::path file;
        Stage stage = Stage::Queued;
        Decoded decoded;
    };

    static Decoded decode(const std::filesystem::path& file);
    // Reads `entry` with the lock let go, which the caller holds before and after.
    void read(Entry& entry, std::unique_lock<std::mutex>& lock);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: a clip queued, or stopping
    std::condition_variable read_;  // takers: a clip read
    std::deque<Entry> entries_;     // by ticket
    std::deque<Ticket> queue_;
    std::atomic<uint64_t> finished_{0};
    bool stopping_ = false;
    bool threadless_ = false;
    std::thread worker_;
};

}  // namespace pb
