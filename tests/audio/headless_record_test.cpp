/*
 * Plays more sounds than the headless record can hold and checks that it drops the oldest plays
 * while its per-clip counts still include them.
 */
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"

namespace pb {
namespace {

TEST(HeadlessRecord, KeepsTheLatestPlaysAndCountsThemAll) {
    HeadlessAudio audio("");
    const AudioClip shot{"shot", 0.1}, hit{"hit", 0.1};
    const AudioSourceId source = audio.createSource();
    const size_t total = HeadlessAudio::kKeptPlays + 1000;
    // Each play carries its own index as its volume, i / total, so the ends of the record show
    // which plays were kept.
    for (size_t i = 0; i < total; ++i) audio.play(source, i % 2 ? hit : shot, false, float(i) / float(total));
    ASSERT_EQ(audio.plays().size(), HeadlessAudio::kKeptPlays);
    EXPECT_EQ(audio.plays().back().volume, float(total - 1) / float(total)) << "the newest play is last";
    // With 1000 plays too many, indexes 0 to 999 are dropped and the oldest one kept is number
    // 1000.
    EXPECT_EQ(audio.plays().front().volume, 1000.0f / float(total)) << "the oldest ones went";
    EXPECT_EQ(audio.countOf("shot") + audio.countOf("hit"), total);
    audio.clearPlays();
    EXPECT_EQ(audio.countOf("shot"), 0u);
    EXPECT_TRUE(audio.plays().empty());
}

}  // namespace
}  // namespace pb
