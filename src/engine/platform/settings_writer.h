#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/data/revision.h"
#include "engine/platform/settings_format.h"

namespace pb {

// The saved settings as they stood at one revision.
struct SettingsSnapshot {
    SettingsValues values;
    Revision revision = kNoRevision;
};

// How the write of one snapshot went.
struct SettingsWriteOutcome {
    Revision revision = kNoRevision;
    bool saved = false;
};

// Writes snapshots of the saved settings on a thread of its own, so that a frame only hands one over
// and never waits for the disk. One write runs at a time; a snapshot handed over meanwhile waits for
// it, and a newer one takes the waiting one's place, since only the newest has to reach the disk.
// In a browser the page has no threads to give, and where a thread cannot be started the write runs
// at once on the caller's thread, as it always did.
class SettingsWriter {
public:
    using Write = std::function<bool(const SettingsValues&)>;

    explicit SettingsWriter(Write write);
    // Writes what is still waiting before it goes.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void submit(SettingsSnapshot snapshot);
    // Returns once every snapshot handed over is written or replaced by a newer one that is.
    void flush();
    // The outcomes of the writes finished since the last call, oldest first.
    std::vector<SettingsWriteOutcome> takeOutcomes();

private:
    void run();
    void writeHere(const SettingsSnapshot& snapshot);

    Write write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<SettingsSnapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    bool threadless_ = false;
    std::vector<SettingsWriteOutcome> outcomes_;
    // Started with the first snapshot: a store that is only read never has one.
    std::thread worker_;
};

}  // namespace pb
