/*
 * Presses buttons by touch, key, gamepad and direct call, and checks what runs, in what order, and
 * which object is selected afterwards. Input given to ui.input is acted on when a frame is
 * stepped, so checks follow ui.frame(), while ui.tap needs no extra frame after it. Scene bindings
 * call a ClickProbe, which keeps a total and logs to g_calls; listeners are lambdas that count or
 * log. The fixture binds buy to add 4, so a total of 8 means two presses wherever no other binding
 * adds to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "ui/ui_world.h"

namespace pb::test {
namespace {

// Bindings and listeners write to this one log, so it shows their order relative to each other,
// which separate counters could not. SetUp empties it, since it outlives each test.
std::vector<std::string> g_calls;

// What a shop does from a button's bound call: it asks the event system which button was pressed.
class ClickProbe : public Behaviour {
public:
    int total = 0;
    void Add(int n) {
        total += n;
        g_calls.push_back("Add");
    }
    void NoteSelection() {
        // The event system is reached through its tag, so the world must hold an object tagged
        // Event that carries one.
        auto* events = world().FindWithTag("Event")->GetComponent<EventSystem>();
        GameObject* selected = events->currentSelectedGameObject();
        g_calls.push_back(selected ? "selected " + selected->name() : "nothing selected");
    }
    // The names given here are what bindingTo looks up after the dot. The part before the dot is
    // the type name registered in SetUp.
    static void describe(TypeBuilder<ClickProbe>& t) {
        t.operation("Add", &ClickProbe::Add).operation("NoteSelection", &ClickProbe::NoteSelection);
    }
};

// A binding made the way the scene loader makes one: type and operation looked up by name.
Binding bindingTo(GameObject& target, std::string_view call, OpArg arg = {}) {
    // For "TestClickProbe.Add" the dot is at 14: the first 14 characters name the type and the
    // text from 15 on, "Add", names the operation.
    size_t dot = call.find('.');
    const ComponentTypeInfo* type = TypeRegistry::instance().find(call.substr(0, dot));
    EXPECT_NE(type, nullptr) << call;
    return Binding{&target, type->id, type->findOperation(call.substr(dot + 1)), std::move(arg)};
}

class ButtonTest : public testing::Test {
protected:
    // The type is registered before bindingTo searches for it. The frame at the end takes in the
    // new button before a test sends input, and tests that add widgets step one of their own for
    // the same reason.
    void SetUp() override {
        g_calls.clear();
        TypeRegistry::instance().add<ClickProbe>("TestClickProbe");
        GameObject& shop = ui.world.CreateObject("shop");
        probe = &shop.AddComponent<ClickProbe>();
        buy = &ui.button("buy", {400, 400});
        buy->onClick.push_back(bindingTo(shop, "TestClickProbe.Add", 4));
        ui.frame();
    }
    // Taps with finger 1 at the point where buy was placed.
    void tapBuy() { ui.tap(1, {400, 400}); }

    UiWorld ui;
    ClickProbe* probe = nullptr;
    Button* buy = nullptr;
};

TEST_F(ButtonTest, ATapRunsTheSceneBindingsThenTheListeners) {
    buy->addListener([] { g_calls.push_back("listener"); });
    tapBuy();
    EXPECT_EQ(probe->total, 4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Add", "listener"}));
}

TEST_F(ButtonTest, TheClickComesOnLiftingInsideTheButton) {
    ui.input.touchDown(1, ui.screenPoint({400, 400}));
    ui.frame();
    EXPECT_EQ(probe->total, 0);
    EXPECT_TRUE(buy->pressedLook());

    ui.input.touchMove(1, ui.screenPoint({900, 400}));
    ui.frame();
    EXPECT_FALSE(buy->pressedLook());
    ui.input.touchUp(1, ui.screenPoint({900, 400}));
    ui.frame();
    EXPECT_EQ(probe->total, 0);

    // Sliding off and back on still counts.
    ui.input.touchDown(1, ui.screenPoint({400, 400}));
    // Going down and sliding off fall in one frame, sliding back and lifting in the next. Where
    // the finger lifts decides, so this counts as one press and the total goes from 0 to 4.
    ui.input.touchMove(1, ui.screenPoint({900, 400}));
    ui.frame();
    ui.input.touchMove(1, ui.screenPoint({410, 400}));
    ui.input.touchUp(1, ui.screenPoint({410, 400}));
    ui.frame();
    EXPECT_EQ(probe->total, 4);
}

TEST_F(ButtonTest, RemovingTheListenersKeepsTheSceneBindings) {
    int runTime = 0;
    buy->addListener([&] { ++runTime; });
    // The returned handle removes just this listener. Had it stayed, the first tap would leave
    // runTime at 11 instead of 1.
    auto second = buy->addListener([&] { runTime += 10; });
    buy->removeListener(second);
    tapBuy();
    EXPECT_EQ(runTime, 1);

    buy->RemoveAllListeners();
    tapBuy();
    EXPECT_EQ(runTime, 1);
    EXPECT_EQ(probe->total, 8);
}

TEST_F(ButtonTest, AListenerMayRemoveTheListenersWhileTheClickRuns) {
    int later = 0;
    // The first listener empties the list it is being called from. The second still runs for this
    // click and is gone by the next, so later stays at 1 after two taps.
    buy->addListener([&] { buy->RemoveAllListeners(); });
    buy->addListener([&] { ++later; });
    tapBuy();
    EXPECT_EQ(later, 1);
    tapBuy();
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableDoesNothingButTellItsRefusalListeners) {
    int runTime = 0, refused = 0;
    buy->addListener([&] { ++runTime; });
    // An early listener is held back by a refusal just as an ordinary one is; both add to runTime,
    // which is why the one accepted tap further down brings it to 2.
    buy->addListener([&] { ++runTime; }, Button::Listen::beforeBindings);
    buy->addListener([&] { ++refused; }, Button::Listen::refused);
    buy->interactable = false;
    buy->key = "E";
    ui.frame();

    tapBuy();
    ui.input.pressKey("E");
    ui.frame();
    EXPECT_FALSE(buy->Click());
    EXPECT_EQ(refused, 3) << "a tap, its key and a bound press each";
    EXPECT_EQ(probe->total, 0);
    EXPECT_EQ(runTime, 0);
    // A refused press does not select the button either.
    EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(ui.ui.nodeOf(buy->gameObject())->dimmed);

    buy->interactable = true;
    tapBuy();
    EXPECT_EQ(probe->total, 4);
    EXPECT_EQ(runTime, 2);
    EXPECT_EQ(refused, 3);
}

TEST_F(ButtonTest, EarlyListenersSeeThePressBeforeTheBindingsAndLateOnesAfter) {
    buy->addListener([&] { g_calls.push_back("late"); });
    // Added after the late listener yet run before it: the kind decides the place, not the order
    // of adding. The logged 0 shows that Add has not run yet.
    buy->addListener([&] { g_calls.push_back("early " + std::to_string(probe->total)); },
                     Button::Listen::beforeBindings);
    tapBuy();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early 0", "Add", "late"}));
}

TEST_F(ButtonTest, AGreyedButtonLooksOutOfReachYetStillPresses) {
    // Greying changes only the look. The node is dimmed as for a button that is not interactable,
    // but the tap still adds its 4.
    buy->setGreyed(true);
    ui.frame();
    EXPECT_TRUE(ui.ui.nodeOf(buy->gameObject())->dimmed);
    tapBuy();
    EXPECT_EQ(probe->total, 4);
}

TEST_F(ButtonTest, ThePressedButtonIsTheSelectedObjectWhenItsCallRuns) {
    Button& other = ui.button("other", {800, 400});
    other.onClick.push_back(bindingTo(probe->gameObject(), "TestClickProbe.NoteSelection"));
    // Now buy has two bindings, run in the order they were pushed. The second logs buy's own name,
    // so the selection is set before the bindings run.
    buy->onClick.push_back(bindingTo(probe->gameObject(), "TestClickProbe.NoteSelection"));
    ui.frame();

    tapBuy();
    ui.tap(2, {800, 400});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Add", "selected buy", "selected other"}));
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &other.gameObject());

    // The selection outlives the press, and empties when its object is destroyed.
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &other.gameObject());
    // The reference other must not be used after this. The event system has to answer null rather
    // than keep a pointer to the destroyed object.
    ui.world.Destroy(&other.gameObject());
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, KeysAndGamepadButtonsPressTheirButtons) {
    buy->key = "Space";
    buy->padButton = "X";
    // Sent in lower case while the button says Space: key names match whatever their case.
    ui.input.pressKey("space");
    ui.frame();
    EXPECT_EQ(probe->total, 4);
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &buy->gameObject());

    // Going down presses once, taking the total from 4 to 8; the second held frame adds nothing
    // because this button has no onHold.
    ui.input.holdKey("Space");
    ui.frame();
    EXPECT_TRUE(buy->pressedLook());
    ui.frame();  // held, not pressed again
    EXPECT_EQ(probe->total, 8);
    ui.input.releaseKey("Space");

    ui.input.padButton(PadButton::X, true);
    ui.frame();
    EXPECT_EQ(probe->total, 12);
}

TEST_F(ButtonTest, TabWalksTheSelectionAndReturnPressesIt) {
    Button& second = ui.button("second", {800, 400});
    Button& greyed = ui.button("greyed", {1200, 400});
    greyed.interactable = false;
    int secondClicks = 0;
    second.addListener([&] { ++secondClicks; });
    ui.frame();

    ui.input.pressKey("Tab");
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &buy->gameObject());
    EXPECT_TRUE(buy->focused());
    ui.input.pressKey("Tab");
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &second.gameObject());
    ui.input.pressKey("Tab");  // past the greyed one, round to the first
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &buy->gameObject());

    // Shift turns the walk round. From buy, the first stop, it wraps to the end, passes over the
    // greyed button and lands on second, which Return then presses.
    ui.input.holdKey("Left Shift");
    ui.input.pressKey("Tab");
    ui.frame();
    ui.input.releaseKey("Left Shift");
    ui.input.pressKey("Return");
    ui.frame();
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(probe->total, 0);
}

TEST_F(ButtonTest, ReturnPressesTheFocusedButtonRatherThanTheOneWhoseKeyItIs) {
    buy->key = "Return";
    Button& second = ui.button("second", {800, 400});
    int secondClicks = 0;
    second.addListener([&] { ++secondClicks; });
    ui.frame();
    ui.input.pressKey("Return");
    ui.frame();
    EXPECT_EQ(probe->total, 4) << "with nothing focused, Return is the button's own key";

    // The key press selected buy but did not focus it, so the first Tab gives buy the focus and it
    // takes another to reach second.
    ui.input.pressKey("Tab");
    ui.frame();
    ui.input.pressKey("Tab");
    ui.frame();
    ui.input.pressKey("Return");
    ui.frame();
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(probe->total, 4) << "the focused button alone takes it";

    // Tab wraps from second back to buy. Return now reaches buy both as the focused button and as
    // its own key, yet the total goes from 4 to 8, not 12.
    ui.input.pressKey("Tab");
    ui.frame();
    ui.input.pressKey("Return");
    ui.frame();
    EXPECT_EQ(probe->total, 8) << "focused, the Return button is pressed once, not twice";
}

TEST_F(ButtonTest, TabPassesOverAButtonThatAnotherCovers) {
    // Made later at the same spot, lock lies on top of buy. It is then the only stop, so the
    // second Tab stays on it and Return presses it.
    Button& lock = ui.button("lock", {400, 400});
    int lockClicks = 0;
    lock.addListener([&] { ++lockClicks; });
    ui.frame();

    ui.input.pressKey("Tab");
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), &lock.gameObject());
    ui.input.pressKey("Tab");
    ui.frame();
    ui.input.pressKey("Return");
    ui.frame();
    EXPECT_EQ(lockClicks, 1);
    EXPECT_EQ(probe->total, 0);
}

TEST_F(ButtonTest, AKeyPressesOnlyAButtonAFingerCouldReach) {
    buy->key = "R";
    // A panel's full-screen backdrop with its own button of the same key.
    GameObject& backdrop = ui.widget("backdrop", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    backdrop.AddComponent<Image>();
    // A child of the backdrop, so it is drawn above it and can still be touched. Two buttons now
    // share the key R, and only the one within reach may answer.
    Button& onTop = ui.button("onTop", {1500, 800}, {200, 100}, &backdrop);
    onTop.key = "R";
    int onTopClicks = 0;
    onTop.addListener([&] { ++onTopClicks; });
    ui.frame();
    ui.input.pressKey("R");
    ui.frame();
    EXPECT_EQ(onTopClicks, 1);
    EXPECT_EQ(probe->total, 0) << "the button under the backdrop keeps still";

    // Hiding the backdrop hides its child onTop as well, which leaves buy as the only button with
    // this key.
    backdrop.SetActive(false);
    ui.frame();
    ui.input.pressKey("R");
    ui.frame();
    EXPECT_EQ(probe->total, 4) << "uncovered, it takes its key again";
}

TEST_F(ButtonTest, TheTopmostWidgetTakesTheTouch) {
    Button& over = ui.button("over", {400, 400});
    int overClicks = 0;
    over.addListener([&] { ++overClicks; });
    ui.frame();
    tapBuy();
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(probe->total, 0);

    // A panel drawn over both swallows the touch; an icon inside a button passes it on.
    GameObject& panel = ui.widget("panel", {0, 0}, {400, 400}, {600, 600});
    // With panel set, the image takes the touch although it has no button, so neither button below
    // is clicked and overClicks stays at 1.
    panel.AddComponent<Image>().panel = true;
    ui.frame();
    tapBuy();
    EXPECT_EQ(overClicks, 1);

    panel.SetActive(false);
    // The icon covers the very point that is tapped, but its image is no panel and it is a child
    // of over, so the touch goes to that button.
    ui.widget("icon", {0.5f, 0.5f}, {}, {40, 40}, &over.gameObject()).AddComponent<Image>();
    ui.frame();
    tapBuy();
    EXPECT_EQ(overClicks, 2);
}

TEST_F(ButtonTest, ALostFocusCancelsThePressInsteadOfClicking) {
    ui.input.touchDown(1, ui.screenPoint({400, 400}));
    ui.frame();
    // Ends the touch without a lift. The finger is still inside the button, so a release treated
    // as a lift would have clicked.
    ui.input.releaseAll();
    ui.frame();
    EXPECT_EQ(probe->total, 0);
    EXPECT_FALSE(buy->pressedLook());
}

TEST_F(ButtonTest, ABindingWhoseTargetIsGoneDoesNothing) {
    // The binding stays in onClick with its target gone. The listener must still run, so one dead
    // binding does not stop the rest of the click. The probe went with its object, so its total
    // cannot be read from here on.
    ui.world.Destroy(&probe->gameObject());
    int runTime = 0;
    buy->addListener([&] { ++runTime; });
    ui.frame();
    tapBuy();
    EXPECT_EQ(runTime, 1);
}

// A held button (one with onHold) goes off as it goes down and then runs onHold every held frame,
// whether a finger, its key or its pad button holds it.
TEST_F(ButtonTest, AHeldButtonPressesOnTheWayDownThenRunsItsHoldEveryFrameItStaysDown) {
    // A press adds 4 and each held frame adds 1, so the total tells the two apart.
    buy->onHold.push_back(bindingTo(probe->gameObject(), "TestClickProbe.Add", 1));
    buy->key = "J";
    buy->padButton = "RightTrigger";
    ui.frame();

    ui.input.touchDown(1, ui.screenPoint({400, 400}));
    ui.frame();
    EXPECT_EQ(probe->total, 4) << "the press runs onClick at once, not on lifting";
    ui.frame();
    ui.frame();
    EXPECT_EQ(probe->total, 6) << "then onHold once a held frame";
    ui.input.touchMove(1, ui.screenPoint({900, 400}));
    ui.frame();
    EXPECT_EQ(probe->total, 6) << "a finger slid off holds nothing";
    ui.input.touchUp(1, ui.screenPoint({900, 400}));
    ui.frame();
    EXPECT_EQ(probe->total, 6) << "lifting does not press again";

    ui.input.pressKey("J");
    ui.frame();
    ui.frame();
    EXPECT_EQ(probe->total, 10) << "a tap of the key is one press and no hold";

    // The first frame is the press, 10 to 14, the second a hold, 15, and the frame after the
    // release adds nothing.
    ui.input.holdKey("J");
    ui.frame();
    ui.frame();
    ui.input.releaseKey("J");
    ui.frame();
    EXPECT_EQ(probe->total, 15);

    ui.input.padButton(PadButton::RightTrigger, true);
    ui.frame();
    // The trigger's press has brought the total to 19. It stays down while the button is hidden,
    // so the button's return is no new press and its first frame back adds nothing; holding
    // resumes one frame later with 20.
    buy->gameObject().SetActive(false);
    ui.frame();
    buy->gameObject().SetActive(true);
    ui.frame();
    EXPECT_EQ(probe->total, 19) << "a button back on screen under a held trigger starts afresh";
    ui.frame();
    EXPECT_EQ(probe->total, 20);
}

}  // namespace
}  // namespace pb::test
