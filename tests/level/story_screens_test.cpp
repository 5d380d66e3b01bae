// The story types itself out and waits for the player between sentences; the instructions page
// through their three panels; the rate button asks the platform for the store page and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/level/instructions.h"
#include "game/level/rateus.h"
#include "game/level/story.h"

namespace pb::test {
namespace {

// Runs the teller against a real world with a plain label and button, so each test reads progress
// from the label's text and the button's active flag. Tests set the sentences before their first
// step, because the typing starts with that step.
class StoryTest : public testing::Test {
protected:
    // The teller's references are set before any step, and the button is switched off first, so
    // that a later active button can be put down to the teller.
    void SetUp() override {
        resetGameStatics();
        teller.textDisplay.reset(&label);
        teller.continueButton.reset(&continueButton);
        continueButton.SetActive(false);
    }
    void frames(int n, float seconds) {
        for (int i = 0; i < n; ++i) world.step(seconds);
    }
    const std::string& shown() const { return label.text; }

    // Members are built in the order they are declared, so the world has to stay first: the other
    // three are created inside it.
    World world;
    Text& label = world.CreateObject("storyText").AddComponent<Text>();
    GameObject& continueButton = world.CreateObject("continueButton");
    story& teller = world.CreateObject("storyTeller").AddComponent<story>();
};

TEST_F(StoryTest, TypesALetterPerWaitAndOffersContinueOnceTheSentenceStandsWhole) {
    teller.sentences = {"Break a pack", "Then another"};
    teller.typingSpeed = 0.05f;
    world.step(0.05f);
    EXPECT_EQ(shown(), "B") << "the first letter goes down on the first frame";
    // One letter is already down, so five more steps make six characters, the last of them the
    // space after "Break".
    frames(5, 0.05f);
    EXPECT_EQ(shown(), "Break ");
    EXPECT_FALSE(continueButton.activeSelf());
    frames(5, 0.05f);
    EXPECT_EQ(shown(), "Break a pac");
    EXPECT_FALSE(continueButton.activeSelf()) << "continue waits for the whole sentence";
    world.step(0.05f);
    EXPECT_EQ(shown(), "Break a pack");
    // The twelfth letter and the button do not share a frame: the sentence is whole after one step
    // and continue appears at the next.
    world.step(0.05f);
    EXPECT_TRUE(continueButton.activeSelf());

    // NextSentence clears the label, hides the button and types the first letter within the call,
    // before any further step.
    teller.NextSentence();
    EXPECT_FALSE(continueButton.activeSelf());
    EXPECT_EQ(shown(), "T") << "the next sentence starts on a clear label";
    // Eleven steps type what is left of the twelve characters and the twelfth brings the button
    // back.
    frames(12, 0.05f);
    EXPECT_EQ(shown(), "Then another");
    EXPECT_TRUE(continueButton.activeSelf());

    teller.NextSentence();
    frames(3, 0.05f);
    EXPECT_EQ(shown(), "") << "after the last sentence the label stays empty";
    EXPECT_FALSE(continueButton.activeSelf());
}

TEST_F(StoryTest, WithNoWaitItTypesALetterAFrameAndAOneSentenceStoryEndsAtTheFirstPress) {
    teller.sentences = {"Go!"};
    world.step(0.02f);
    EXPECT_EQ(shown(), "G");
    // The typing speed is left at its default here, so a step as short as 0.02 s is enough for
    // each letter.
    frames(2, 0.02f);
    EXPECT_EQ(shown(), "Go!");
    world.step(0.02f);
    EXPECT_TRUE(continueButton.activeSelf());
    teller.NextSentence();
    frames(2, 0.02f);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(continueButton.activeSelf());
}

TEST_F(StoryTest, ASentenceCutShortStopsTypingAndLettersAreNeverSplit) {
    // The é takes two bytes in UTF-8, so "Héro" is four letters in five bytes and typing has to
    // advance by letter, not by byte.
    teller.sentences = {"One long sentence", "Héro"};
    world.step(0.02f);
    teller.NextSentence();
    // Ten frames are more than four letters need, which gives a typing run left over from the
    // first sentence time to show up in the label.
    frames(10, 0.02f);
    EXPECT_EQ(shown(), "Héro") << "the sentence left behind types nothing more into the next";
}

TEST_F(StoryTest, AHurryFinishesTheSentenceBeingTypedAndOnAWholeOneGoesOn) {
    teller.sentences = {"Break a pack", "Then another"};
    teller.typingSpeed = 0.05f;
    // Three steps put down "Bre", so the hurry comes in the middle of the sentence and has nine
    // characters to fill in at once.
    frames(3, 0.05f);
    teller.Hurry();
    EXPECT_EQ(shown(), "Break a pack");
    EXPECT_TRUE(continueButton.activeSelf());
    frames(5, 0.05f);
    EXPECT_EQ(shown(), "Break a pack") << "the typing stopped with it";
    teller.Hurry();
    EXPECT_EQ(shown(), "T") << "the next one is on its way";
    frames(12, 0.05f);
    EXPECT_EQ(shown(), "Then another");
}

TEST_F(StoryTest, TimeStandsStillWhilePaused) {
    teller.sentences = {"Paused"};
    teller.typingSpeed = 0.1f;
    world.step(0.1f);
    world.time().timeScale = 0;
    // Ten unpaused steps of 0.1 s would finish the six letters; with a time scale of 0 the wait
    // between letters makes no progress.
    frames(10, 0.1f);
    EXPECT_EQ(shown(), "P");
}

class InstructionsTest : public testing::Test {
protected:
    void SetUp() override {
        resetGameStatics();
        guide.scene1.reset(&page1);
        guide.scene2.reset(&page2);
        guide.scene3.reset(&page3);
    }
    // Joins the numbers of the active pages, so two pages showing at once would read as "12" and
    // fail a comparison that expects one.
    std::string pagesShown() const {
        return std::string(page1.activeSelf() ? "1" : "") + (page2.activeSelf() ? "2" : "") +
               (page3.activeSelf() ? "3" : "");
    }

    World world;
    GameObject& page1 = world.CreateObject("page1");
    GameObject& page2 = world.CreateObject("page2");
    GameObject& page3 = world.CreateObject("page3");
    instructions& guide = world.CreateObject("guide").AddComponent<instructions>();
};

TEST_F(InstructionsTest, PagesShowOneAtATimeAndSkipHidesWhicheverWasShowing) {
    world.step(0.02f);
    EXPECT_EQ(pagesShown(), "") << "the first frame hides every page";
    guide.Ipressed();
    EXPECT_EQ(pagesShown(), "1");
    guide.next1pressed();
    EXPECT_EQ(pagesShown(), "2");
    guide.next2pressed();
    EXPECT_EQ(pagesShown(), "3");
    guide.skippressed();
    EXPECT_EQ(pagesShown(), "");
    // Page two is opened straight from the closed state, to show that skip also hides a page other
    // than the last.
    guide.next1pressed();
    guide.skippressed();
    EXPECT_EQ(pagesShown(), "");
}

TEST(RateTest, AsksTheApplicationToOpenTheStoreLinkAndNothingElse) {
    World world;
    Application application;
    // The button is given no reference to the application; it is provided through the world before
    // the press.
    world.provide<Application>(&application);
    rateus& rate = world.CreateObject("rate").AddComponent<rateus>();
    EXPECT_TRUE(rateus::storeLink().starts_with("https://"));
    rate.Rate();
    // This has to be an ASSERT, as the next line indexes the first entry.
    ASSERT_EQ(application.requestedURLs().size(), 1u);
    EXPECT_EQ(application.requestedURLs()[0], rateus::storeLink());
    EXPECT_FALSE(application.quitRequested());
}

TEST(RateTest, TheApplicationOpensOnlyWebLinks) {
    Application application;
    // A refused link returns false and is not recorded as a request either.
    EXPECT_FALSE(application.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(application.OpenURL("sh -c true"));
    EXPECT_TRUE(application.requestedURLs().empty());
}

}  // namespace
}  // namespace pb::test
