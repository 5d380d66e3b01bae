// The screens around the levels, played from the keyboard: a fresh installation hears the story
// before it plays, the story and the instructions are reached from the main menu and left by the
// back action, rating asks for the store page, and the HUD counts the level's packs.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/ui/text.h"
#include "game/combat/enemy_receivers.h"
#include "game/level/first_story.h"
#include "game/level/level_unlock.h"
#include "game/level/rateus.h"
#include "game/level/story.h"
#include "support/level_session.h"

namespace pb {
namespace {

// Drives the menu scenes and the level HUD through key presses in one session, then checks the
// scene's build index, the objects the world can find by name, their text and the saved settings.
// Each test loads a starting scene, runs a couple of frames so it is up, and presses keys. A key
// that should change scene gets two extra frames before the check, while one that stays on the
// screen is checked at once. Text and story pointers belong to the scene they were found in, so
// they are looked up again after each load.
class MenuScreensTest : public test::LevelSession {
protected:
    int indexOf(std::string_view scene) { return host.scenes().buildList().indexOf(scene); }
    int current() { return host.scenes().buildIndex(); }
    void pressAndLoad(const char* key) {
        press(key);
        frames(2);
    }
    bool shown(const char* name) const { return world.Find(name) != nullptr; }
};

TEST_F(MenuScreensTest, AFreshInstallationIsToldTheStoryOnceThenPlayGoesToTheFirstLevel) {
    startLevel(indexOf("main_menu"));
    frames(2);
    pressAndLoad("Return");
    ASSERT_EQ(current(), indexOf("story")) << "Play on a fresh installation tells the story first";
    frames(30);
    const Text* text = world.Find("storyText")->GetComponent<Text>();
    // Half a second is too short to count on a whole sentence, so only the presence of some text
    // is checked here; the full sentences are compared in the test that reads to the end.
    EXPECT_FALSE(text->text.empty()) << "the story types itself out";

    pressAndLoad("Escape");
    ASSERT_EQ(current(), indexOf("main_menu")) << "back leaves the story for the main menu";
    // The story was left early, with Escape, and still counts as told.
    EXPECT_EQ(host.settings()->GetInt(FirstStory::kStorySeenKey), 1);
    pressAndLoad("Return");
    EXPECT_EQ(current(), indexOf("level1")) << "once seen, Play goes straight to the first level";
}

TEST_F(MenuScreensTest, APlayerWithLevelsWonCarriesOnAtTheFurthestOne) {
    // A count past the last level (an older, longer campaign's save) carries on at the last one.
    for (auto [unlocked, level] : {std::pair{2, "level2"}, {4, "level4"}, {12, "level12"}, {40, "level12"}}) {
        SCOPED_TRACE(unlocked);
        startLevel(indexOf("main_menu"));
        // Nothing here sets the story-seen key, yet Play must go to a level: an unlocked count
        // above the first level is enough to pass over the story. The count is written before the
        // frames that precede the key press, so the menu has it by then.
        host.settings()->SetInt(kLevelsUnlockedKey, unlocked);
        frames(2);
        pressAndLoad("Return");
        EXPECT_EQ(current(), indexOf(level));
    }
}

TEST_F(MenuScreensTest, TheStoryFromTheMenuCanBeReadToTheEndAndPlayed) {
    startLevel(indexOf("main_menu"));
    frames(2);
    pressAndLoad("T");
    ASSERT_EQ(current(), indexOf("story"));
    const story* teller = world.FindObjectOfType<story>();
    ASSERT_NE(teller, nullptr);
    const Text* text = world.Find("storyText")->GetComponent<Text>();
    for (size_t sentence = 0; sentence < teller->sentences.size(); ++sentence) {
        // Ten seconds at 60 frames a second, ample for the longest sentence to finish typing. The
        // comparison is for the whole text, so a longer sentence or slower typing needs a longer
        // wait here.
        frames(10 * 60);
        ASSERT_EQ(text->text, teller->sentences[sentence]);
        ASSERT_TRUE(shown("continueButton"));
        press("Return");
    }
    // One Return was pressed per sentence, the last included, so the text is now cleared and there
    // is nothing left to continue to.
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(shown("continueButton"));
    pressAndLoad("P");
    EXPECT_EQ(current(), indexOf("level1"));
}

TEST_F(MenuScreensTest, InstructionsPageThroughAndBackClosesAPageThenLeaves) {
    startLevel(indexOf("main_menu"));
    frames(2);
    pressAndLoad("I");
    ASSERT_EQ(current(), indexOf("instructions"));
    EXPECT_FALSE(shown("page1"));
    // The same key opened this scene from the main menu; inside the scene it opens the first page.
    press("I");
    EXPECT_TRUE(shown("page1"));
    press("Return");
    EXPECT_TRUE(shown("page2"));
    EXPECT_FALSE(shown("page1"));
    press("Escape");
    EXPECT_FALSE(shown("page2")) << "back closes the page showing";
    EXPECT_EQ(current(), indexOf("instructions"));
    pressAndLoad("Escape");
    EXPECT_EQ(current(), indexOf("main_menu"));

    pressAndLoad("I");
    press("I");
    // With a page open, Escape would need two presses to reach the menu, one for the page and one
    // for the scene; S does it in one.
    press("S");
    frames(2);
    EXPECT_EQ(current(), indexOf("main_menu")) << "skip leaves the instructions";
}

TEST_F(MenuScreensTest, RateAsksForTheStorePageOnly) {
    startLevel(indexOf("main_menu"));
    frames(2);
    press("R");
    frames(2);
    // Fatal on purpose: the next line indexes the first entry, which must exist.
    ASSERT_EQ(host.application().requestedURLs().size(), 1u);
    EXPECT_EQ(host.application().requestedURLs()[0], rateus::storeLink());
    EXPECT_EQ(current(), indexOf("main_menu"));
    EXPECT_FALSE(host.application().quitRequested());
}

TEST_F(MenuScreensTest, TheHudCountsTheLevelsPacks) {
    startLevel(indexOf("level1"));
    frames(1);
    GameObject* label = world.Find("packsLeft");
    ASSERT_NE(label, nullptr);
    const Text* packs = label->GetComponent<Text>();
    EXPECT_EQ(packs->text, "0") << "the first frame shows the count of the frame before";
    frames(1);
    EXPECT_EQ(packs->text, "3");
    // Damage far above what the test expects a pack to withstand, dealt between frames, so the
    // frames counted below start from a known moment: still 3 after two of them, 2 after the
    // third.
    world.FindWithTag("powerPacks")->GetComponent<SpawnPointDamage>()->TakeDamage(1000000);
    frames(2);
    EXPECT_EQ(packs->text, "3") << "the pack leaves at the end of its frame, the label a frame later";
    frames(1);
    EXPECT_EQ(packs->text, "2");
}

}  // namespace
}  // namespace pb
