/*
 * Passes snapshots from the caller to one worker thread through a single slot, waiting_, and
 * brings the results back through outcomes_, both guarded by mutex_. submit fills the slot and
 * wakes run, which empties it, writes with the mutex released and then signals done_ for flush.
 * Where no thread can be started, submit writes on the caller's thread instead.
 */
#include "engine/platform/settings_writer.h"

#include <utility>

#include "engine/core/worker_thread.h"

namespace pb {

SettingsWriter::SettingsWriter(Write write) : write_(std::move(write)) {}

SettingsWriter::~SettingsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void SettingsWriter::writeHere(const SettingsSnapshot& snapshot) {
    const bool saved = write_(snapshot.values);
    std::lock_guard lock(mutex_);
    outcomes_.push_back({snapshot.revision, saved});
}

void SettingsWriter::submit(SettingsSnapshot snapshot) {
    if (!threadless_ && !worker_.joinable()) {
        if (auto thread = startWorkerThread([this] { run(); },
                                            "for the settings' saves; they are written on the game's own"))
            worker_ = std::move(*thread);
        else
            threadless_ = true;
    }
    if (threadless_) return writeHere(snapshot);
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(snapshot);
    }
    wake_.notify_one();
}

void SettingsWriter::flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !waiting_ && !writing_; });
}

std::vector<SettingsWriteOutcome> SettingsWriter::takeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void SettingsWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        // A waiting snapshot goes before a stop: the loop returns only once the slot is empty, so
        // the destructor's join covers the last write.
        if (!waiting_) return;
        SettingsSnapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        // Set before unlocking, so flush cannot take the emptied slot for a finished write.
        writing_ = true;
        lock.unlock();
        const bool saved = write_(snapshot.values);
        lock.lock();
        writing_ = false;
        outcomes_.push_back({snapshot.revision, saved});
        done_.notify_all();
    }
}

}  // namespace pb
