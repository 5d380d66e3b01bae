/*
 * Decodes sound files from a queue that one worker thread and the callers of take share under
 * mutex_. A ticket is the index of its entry, which goes from Queued through Reading and Read to
 * Taken. Whoever moves an entry to Reading decodes it with the lock released, so requests are not
 * held up meanwhile.
 */
#include "engine/audio/clip_decoder.h"

#include <algorithm>

#include <SDL_mixer.h>

#include "engine/core/worker_thread.h"

namespace pb {

ClipDecoder::ClipDecoder() {
    if (auto thread =
            startWorkerThread([this] { work(); }, "to read sound clips on; each is read when first played"))
        worker_ = std::move(*thread);
    else
        threadless_ = true;
}

ClipDecoder::~ClipDecoder() {
    {
        // Under the lock, so the worker cannot miss the stop between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    // The worker has been joined, so no lock is needed. Taken chunks belong to their takers and
    // are skipped.
    for (Entry& e : entries_)
        if (e.stage == Stage::Read && e.decoded.chunk) Mix_FreeChunk(e.decoded.chunk);
}

ClipDecoder::Decoded ClipDecoder::decode(const std::filesystem::path& file) {
    Decoded d;
    d.chunk = Mix_LoadWAV(file.string().c_str());
    // SDL keeps its error text per thread, so it is copied here, on the thread that failed.
    if (!d.chunk) d.error = Mix_GetError();
    return d;
}

ClipDecoder::Ticket ClipDecoder::request(std::filesystem::path file) {
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = entries_.size();
        entries_.push_back(Entry{std::move(file), Stage::Queued, {}});
        if (!threadless_) queue_.push_back(ticket);
    }
    wake_.notify_one();
    return ticket;
}

std::optional<ClipDecoder::Decoded> ClipDecoder::take(Ticket ticket, bool wait) {
    std::unique_lock lock(mutex_);
    Entry& entry = entries_[ticket];
    if (entry.stage == Stage::Queued && (wait || threadless_)) {
        // Unqueued before read lets go of the lock, or the worker could pick the same ticket and
        // decode it twice.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), ticket), queue_.end());
        read(entry, lock);
    }
    // Passes at once if the clip was just read above; otherwise the worker has it. Taken counts as
    // done too, so a second waiting take of one ticket returns nothing instead of blocking for
    // good.
    if (wait) read_.wait(lock, [&] { return entry.stage == Stage::Read || entry.stage == Stage::Taken; });
    if (entry.stage != Stage::Read) return std::nullopt;
    entry.stage = Stage::Taken;
    return std::move(entry.decoded);
}

void ClipDecoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested before the queue is touched, since the destructor has emptied it.
        if (stopping_) return;
        const Ticket ticket = queue_.front();
        queue_.pop_front();
        read(entries_[ticket], lock);
        read_.notify_all();
    }
}

// Entries are never removed and a deque's growth leaves them where they are, so `entry` stays valid
// while the lock is let go for the reading.
void ClipDecoder::read(Entry& entry, std::unique_lock<std::mutex>& lock) {
    entry.stage = Stage::Reading;
    lock.unlock();
    Decoded decoded = decode(entry.file);
    lock.lock();
    entry.decoded = decoded;
    entry.stage = Stage::Read;
    finished_.fetch_add(1, std::memory_order_release);
}

}  // namespace pb
