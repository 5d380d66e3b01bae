// The saved settings' writer: the writes leave the caller's thread, one at a time, the newest
// snapshot wins over the ones still waiting, and nothing handed over is lost when it goes.
#include "engine/platform/settings_writer.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pb {
namespace {

// A write that records what it wrote and where, and can be held part way until let go.
class RecordedWrites {
public:
    SettingsWriter::Write write() {
        return [this](const SettingsValues& values) {
            std::unique_lock lock(mutex_);
            ++running_;
            maxRunning = std::max(maxRunning, running_);
            started_.notify_all();
            open_.wait(lock, [this] { return !held_; });
            written.push_back(std::get<int>(values.at("gen")));
            threads.push_back(std::this_thread::get_id());
            --running_;
            return values.at("gen") != SettingsValue(0);
        };
    }
    // Hands `snapshot` over and returns once its write has begun, held until letGo().
    void startHeld(SettingsWriter& writer, SettingsSnapshot snapshot) {
        {
            std::lock_guard lock(mutex_);
            held_ = true;
        }
        writer.submit(std::move(snapshot));
        std::unique_lock lock(mutex_);
        started_.wait(lock, [this] { return running_ > 0; });
    }
    void letGo() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        open_.notify_all();
    }

    std::vector<int> written;
    std::vector<std::thread::id> threads;
    int maxRunning = 0;

private:
    std::mutex mutex_;
    std::condition_variable started_, open_;
    bool held_ = false;
    int running_ = 0;
};

SettingsSnapshot generation(int gen) {
    return {{{"gen", gen}}, static_cast<Revision>(gen + 100)};
}

TEST(SettingsWriter, WritesOffTheCallersThreadAndTheNewestWaitingSnapshotWins) {
    RecordedWrites writes;
    SettingsWriter writer(writes.write());
    writes.startHeld(writer, generation(1));
    writer.submit(generation(2));
    writer.submit(generation(3));
    EXPECT_TRUE(writer.takeOutcomes().empty()) << "nothing has finished while the first write is held";
    writes.letGo();
    writer.flush();

    EXPECT_EQ(writes.written, (std::vector<int>{1, 3})) << "the second was replaced before it was written";
    EXPECT_EQ(writes.maxRunning, 1);
    for (std::thread::id thread : writes.threads) EXPECT_NE(thread, std::this_thread::get_id());
    const std::vector<SettingsWriteOutcome> outcomes = writer.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].revision, 101u);
    EXPECT_EQ(outcomes[1].revision, 103u);
    EXPECT_TRUE(outcomes[1].saved);
    EXPECT_TRUE(writer.takeOutcomes().empty()) << "each outcome is told once";

    writer.submit(generation(0));
    writer.flush();
    const std::vector<SettingsWriteOutcome> failed = writer.takeOutcomes();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].saved) << "a failed write says so";
}

TEST(SettingsWriter, WhatIsHandedOverIsWrittenBeforeTheWriterGoes) {
    RecordedWrites writes;
    {
        SettingsWriter writer(writes.write());
        writes.startHeld(writer, generation(1));
        writer.submit(generation(2));
        writes.letGo();
    }
    EXPECT_EQ(writes.written, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace pb
