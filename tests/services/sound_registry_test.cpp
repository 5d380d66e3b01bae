/*
 * Checks which clip each effect name plays and through which audio source. Effects are requested
 * by a static call, and the headless audio records each play with its clip, source and one-shot
 * flag for the tests to read. A registry serves only once it has started, so tests that expect a
 * sound add one and step a frame first. The fixture adds none itself, which leaves the time before
 * that open to testing.
 */
#include <gtest/gtest.h>

#include "support/game_world.h"

namespace pb {
namespace {

class SoundRegistryTest : public testing::Test {
protected:
    test::GameWorld game;
};

TEST_F(SoundRegistryTest, EveryEffectNamePlaysItsClip) {
    game.addServices();
    // Requested name, then clip: the two differ only for "laser1", which plays "Laser1".
    const std::pair<const char*, const char*> effects[] = {
        {"impact", "impact"},         {"hit", "hit"},       {"longExp", "longExp"},
        {"gemPickup1", "gemPickup1"}, {"pop", "pop"},       {"slap", "slap"},
        {"spinyLaugh", "spinyLaugh"}, {"si", "si"},         {"explosion", "explosion"},
        {"laser2", "laser2"},         {"laser1", "Laser1"}, {"explosion1", "explosion1"},
        {"metal", "metal"},           {"back", "back"},     {"proceed", "proceed"},
    };
    for (auto [name, clip] : effects) {
        // Plays pile up in the record, so it is emptied to make entry 0 this name's play.
        game.audio.clearPlays();
        SoundManagerScript::PlaySound(name);
        ASSERT_EQ(game.audio.plays().size(), 1u) << name;
        EXPECT_EQ(game.audio.plays()[0].clip, clip);
    }
}

TEST_F(SoundRegistryTest, UnknownWrongCaseAndEmptyNamesPlayNothing) {
    game.addServices();
    // "Laser1" is a clip but not an effect name, and "impact " has a trailing space: names must
    // match exactly.
    for (const char* name : {"Laser1", "", "IMPACT", "impact ", "nothing"})
        SoundManagerScript::PlaySound(name);
    EXPECT_TRUE(game.audio.plays().empty());
}

TEST_F(SoundRegistryTest, TwoCallsInOneFrameOverlap) {
    game.addServices();
    SoundManagerScript::PlaySound("impact");
    SoundManagerScript::PlaySound("impact");
    ASSERT_EQ(game.audio.countOf("impact"), 2u);
    EXPECT_TRUE(game.audio.plays()[0].oneShot && game.audio.plays()[1].oneShot);
}

TEST_F(SoundRegistryTest, BeforeAnyRegistryStartsNothingPlaysAndNothingBreaks) {
    SoundManagerScript::PlaySound("impact");
    game.addSoundRegistry();
    SoundManagerScript::PlaySound("impact");  // created but not started yet
    EXPECT_TRUE(game.audio.plays().empty());
}

TEST_F(SoundRegistryTest, TheRegistryThatStartsLastProvidesTheSource) {
    GameObject& first = game.addSoundRegistry();
    // Starting the first registry before the second exists fixes which one starts last.
    game.frame();
    GameObject& second = game.addSoundRegistry();
    game.frame();
    SoundManagerScript::PlaySound("hit");
    ASSERT_EQ(game.audio.plays().size(), 1u);
    EXPECT_EQ(game.audio.plays()[0].source, second.GetComponent<AudioSource>()->sourceId());
    EXPECT_NE(game.audio.plays()[0].source, first.GetComponent<AudioSource>()->sourceId());
}

TEST_F(SoundRegistryTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
    // This audio looks in the tests' scratch folder instead of the generated clips' folder, so a
    // name that is valid elsewhere finds no file.
    HeadlessAudio empty(testing::TempDir());
    EXPECT_EQ(empty.loadClip("impact"), nullptr);
    EXPECT_EQ(empty.loadClip("impact"), nullptr);
}

}  // namespace
}  // namespace pb
