// The music and the effects mixed apart: a group's volume scales its own sources only, and the
// headless audio keeps it on each play for the tests that listen.
#include <gtest/gtest.h>

#include "engine/audio/headless_audio.h"

namespace pb {
namespace {

class AudioGroupsTest : public testing::Test {
protected:
    HeadlessAudio audio{PB_BINARY_DIR "/sounds"};
    const AudioClip& clip(const char* name) {
        const AudioClip* c = audio.loadClip(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
};

// Only the first source is put in a group. The second is left as created and must count as an
// effect.
TEST_F(AudioGroupsTest, EachGroupsVolumeGoesWithItsOwnSourcesOnly) {
    AudioSourceId music = audio.createSource();
    AudioSourceId effects = audio.createSource();
    audio.setSourceGroup(music, AudioGroup::Music);
    audio.setGroupVolume(AudioGroup::Music, 0.3f);
    audio.setGroupVolume(AudioGroup::Effects, 0.8f);
    audio.play(music, clip("menuTheme"), true, 0.4f);
    audio.playOneShot(effects, clip("explosion"), 1);

    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[0].group, AudioGroup::Music);
    // The record keeps the two factors separately: 0.3 for the group and 0.4 for the play, not
    // their product 0.12.
    EXPECT_FLOAT_EQ(audio.plays()[0].groupVolume, 0.3f);
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.4f) << "the play's own volume stays apart";
    EXPECT_EQ(audio.plays()[1].group, AudioGroup::Effects);
    EXPECT_FLOAT_EQ(audio.plays()[1].groupVolume, 0.8f);
}

TEST_F(AudioGroupsTest, VolumesStayInsideTheirRangeAndAFreedSourceIsAnEffectAgain) {
    // Values outside 0 to 1 are clamped to the nearer end, so 4 becomes 1 and -1 becomes 0.
    // Effects was never set here and must still have its starting volume of 1.
    audio.setGroupVolume(AudioGroup::Music, 4);
    EXPECT_EQ(audio.groupVolume(AudioGroup::Music), 1);
    audio.setGroupVolume(AudioGroup::Music, -1);
    EXPECT_EQ(audio.groupVolume(AudioGroup::Music), 0);
    EXPECT_EQ(audio.groupVolume(AudioGroup::Effects), 1) << "the other group is left alone";

    AudioSourceId source = audio.createSource();
    audio.setSourceGroup(source, AudioGroup::Music);
    audio.destroySource(source);
    // The freed id is used again on purpose. The play is still recorded, and its group has gone
    // back to Effects, so destroying a source must also drop its group.
    audio.playOneShot(source, clip("pop"), 1);
    EXPECT_EQ(audio.plays().back().group, AudioGroup::Effects);
}

}  // namespace
}  // namespace pb
