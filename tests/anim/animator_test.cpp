/*
 * Runs the animator frame by frame on small JSON controllers and checks the states it reaches, its
 * triggers, sprite states, events and log lines. The scripted suite sets parameters, runs frames
 * and compares states on one shared controller; the later tests set up their own scenes. A
 * controller is written before the object that names it is created, and a parameter takes effect
 * in the next frame that runs. Frame counts rest on a frame of 0.05 seconds, so 20 frames make one
 * second.
 */
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "anim/animator_world.h"
#include "engine/core/log.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace pb {
namespace {

using test::AnimatorWorld;
using test::EventProbe;

// Order matters in this text: a state's transitions are tried from the top, after those under
// "any". From "idle", defending therefore beats shooting, which beats walking. "attack" leaves by
// time alone and "dead" only by its trigger, which shares the name "idle" with a state.
const char* const kHero = R"({
  "entry": "idle",
  "bools": { "isWalking": false, "isDefending": false },
  "triggers": ["shoot", "isDead", "idle"],
  "any": [{ "to": "dead", "trigger": "isDead" }],
  "states": {
    "idle": { "loop": true, "length": 1, "transitions": [
      { "to": "defend", "when": [{ "param": "isDefending", "is": true }] },
      { "to": "attack", "trigger": "shoot" },
      { "to": "walk", "when": [{ "param": "isWalking", "is": true }] } ] },
    "walk": { "loop": true, "length": 0.5, "transitions": [
      { "to": "attack", "trigger": "shoot" },
      { "to": "idle", "when": [{ "param": "isWalking", "is": false }] } ] },
    "attack": { "sprite": "swing", "length": 0.25, "transitions": [{ "to": "idle", "exitTime": 1 }] },
    "defend": { "loop": true, "length": 1, "transitions": [
      { "to": "idle", "when": [{ "param": "isDefending", "is": false }] } ] },
    "dead": { "length": 1, "transitions": [{ "to": "idle", "trigger": "idle" }] }
  }
})";

// One line of a script: parameters to set ("name=1", "name=0", "name!" for a trigger), then frames to
// run, then the state expected after them.
struct Step {
    // May be empty, for a step that only lets time pass.
    const char* set;
    int frames;
    const char* state;
};

struct Script {
    const char* name;
    std::vector<Step> steps;
};
// Shows the script's name in test output in place of its bytes.
void PrintTo(const Script& script, std::ostream* out) {
    *out << script.name;
}

// Splits the text at spaces, so an empty one sets nothing. "shoot!" drops one character to name
// the trigger; "isWalking=1" drops two to name the bool, and its last character gives the value.
// Any last character other than 1 counts as false.
void apply(Animator& animator, const std::string& sets) {
    std::istringstream in(sets);
    for (std::string word; in >> word;) {
        if (word.back() == '!')
            animator.SetTrigger(word.substr(0, word.size() - 1));
        else
            animator.SetBool(word.substr(0, word.size() - 2), word.back() == '1');
    }
}

class AnimatorScripts : public testing::TestWithParam<Script> {};

TEST_P(AnimatorScripts, ReachTheirStates) {
    AnimatorWorld w;
    w.write("hero", kHero);
    Animator& animator = w.animated("hero");
    // The entry state is in place as soon as the object is built, before any frame.
    ASSERT_EQ(animator.currentState(), "idle");
    int line = 0;
    for (const Step& step : GetParam().steps) {
        ++line;
        apply(animator, step.set);
        w.frames(step.frames);
        EXPECT_EQ(animator.currentState(), step.state) << "after step " << line << " (" << step.set << ")";
    }
}

// "attack" lasts 0.25 s, or five frames. It is entered at time 0 in the frame that uses the
// trigger, so four more frames still show it and the fifth returns to "idle". A trigger that no
// transition can use waits: "shoot" set while defending fires one frame after "idle" is reached.
// The second "isDead" is used up inside "dead"; if it were kept, it would pull the hero back there
// after "idle".
INSTANTIATE_TEST_SUITE_P(
    Hero, AnimatorScripts,
    testing::Values(
        Script{"WalksWhileTheBoolHolds",
               {{"isWalking=1", 1, "walk"}, {"", 10, "walk"}, {"isWalking=0", 1, "idle"}}},
        Script{"TriggerPlaysItsStateOnce",
               {{"shoot!", 1, "attack"}, {"", 4, "attack"}, {"", 1, "idle"}, {"", 20, "idle"}}},
        Script{"TriggerWaitsUntilATransitionUsesIt",
               {{"isDefending=1", 1, "defend"},
                {"shoot!", 3, "defend"},
                {"isDefending=0", 1, "idle"},
                {"", 1, "attack"}}},
        Script{"AnyStateComesFirstAndARepeatIntoTheSameStateIsUsedUp",
               {{"isWalking=1", 1, "walk"},
                {"isDead!", 1, "dead"},
                {"isDead!", 1, "dead"},
                {"idle!", 1, "idle"},
                {"", 1, "walk"},
                {"", 5, "walk"}}},
        Script{"OneTransitionAFrameInFileOrder",
               {{"isWalking=1 shoot!", 1, "attack"}, {"", 4, "attack"}, {"", 1, "idle"}, {"", 1, "walk"}}}),
    [](const testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

TEST(Animator, ATakenTriggerIsUsedUpAndTheSpriteShowsEachState) {
    AnimatorWorld w;
    w.write("hero", kHero);
    // The controller's name is set before construction ends, so the animator starts with it and
    // the entry state shows without a frame.
    w.world.beginConstruction();
    GameObject& o = w.world.CreateObject("hero");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& animator = o.AddComponent<Animator>();
    animator.controller = "hero";
    w.world.endConstruction();
    EXPECT_EQ(sprite.state(), "idle");

    animator.SetTrigger("shoot");
    // A trigger reads as true while it waits to be used.
    EXPECT_TRUE(animator.GetBool("shoot"));
    w.frames(1);
    EXPECT_EQ(animator.currentState(), "attack");
    EXPECT_EQ(sprite.state(), "swing") << "a state shows its own sprite state";
    EXPECT_FALSE(animator.GetBool("shoot"));

    animator.SetTrigger("shoot");
    animator.ResetTrigger("shoot");
    // Long enough to tell: "attack" ends in the fifth frame, and a trigger still set would start
    // it again in the sixth and show it in the tenth.
    w.frames(10);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_EQ(sprite.state(), "idle");
}

// Setting "shoot" each frame uses the "any" transition into the state already playing. That
// neither restarts the loop nor lets its own exit take a turn, so the ends of the cycles at 0.4 s
// and 0.8 s pass by.
TEST(Animator, ATriggerSetEveryFrameHoldsALoopWhichLeavesAtTheEndOfItsCycle) {
    AnimatorWorld w;
    w.write("crowd", R"({
      "entry": "walk", "triggers": ["walk", "shoot"],
      "any": [{ "to": "walk", "trigger": "walk" }, { "to": "attack", "trigger": "shoot" }],
      "states": {
        "walk": { "loop": true, "length": 0.5 },
        "attack": { "loop": true, "length": 0.4, "transitions": [{ "to": "walk", "exitTime": 1 }] } } })");
    Animator& animator = w.animated("crowd");
    // The first frame enters "attack" at time 0 and the other 20 add 0.05 s each, giving 1.0 s.
    for (int i = 0; i < 21; ++i) {
        animator.SetTrigger("shoot");
        w.frames(1);
    }
    EXPECT_EQ(animator.currentState(), "attack");
    EXPECT_NEAR(animator.stateTime(), 1.0, 1e-4) << "held, not restarted";

    w.frames(3);  // 1.15 s: the third cycle ends at 1.2 s
    EXPECT_EQ(animator.currentState(), "attack");
    w.frames(1);
    EXPECT_EQ(animator.currentState(), "walk");
}

// The imp's "attack" has 4 frames at 8 a second; nothing else has frames.
class FixedFrames final : public SpriteLibrary {
public:
    // Null for everything else is what leaves the other states without a length.
    const SpriteState* resolve(std::string_view recipe, std::string_view state) override {
        return recipe == "imp" && state == "attack" ? &attack_ : nullptr;
    }
    // The tests never look at a texture, so one fixed id will do.
    TextureId texture(const SpriteState&, int) override { return 1; }

private:
    SpriteState attack_{{1, 1}, 8, true, 4};
};

TEST(Animator, AStateWithoutALengthLastsAsLongAsItsSpriteFrames) {
    AnimatorWorld w;
    FixedFrames frames;
    // Provided before the renderer and animator exist, so it is there when they look up their
    // frames.
    w.world.provide<SpriteLibrary>(&frames);
    w.write("imp", R"({
      "entry": "attack",
      "states": {
        "attack": { "transitions": [{ "to": "idle", "exitTime": 1 }] },
        "idle": { "transitions": [{ "to": "attack", "exitTime": 1 }] } } })");
    w.world.beginConstruction();
    GameObject& o = w.world.CreateObject("imp");
    o.AddComponent<SpriteRenderer>().setRecipe("imp");
    Animator& animator = o.AddComponent<Animator>();
    animator.controller = "imp";
    w.world.endConstruction();

    w.frames(9);  // 4 frames at 8 per second: half a second
    EXPECT_EQ(animator.currentState(), "attack");
    // Empties the log so that the message checked below can only come from entering "idle".
    Log::clearTail();
    w.frames(1);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_TRUE(Log::tailContains("sprite state \"idle\", which are unknown")) << "idle has no frames";
    w.frames(1);
    EXPECT_EQ(animator.currentState(), "attack") << "a state of unknown length counts as ended";
}

// The events are written out of time order, 0.2 before 0, and each still fires at its own time.
// The event at time 0 belongs to entering the state.
TEST(Animator, EventsCallTheirOperationOnceWhenTheStateTimePassesThem) {
    AnimatorWorld w;
    w.write("striker", R"({
      "entry": "idle", "triggers": ["go"],
      "states": {
        "idle": { "length": 1, "transitions": [{ "to": "swing", "trigger": "go" }] },
        "swing": { "length": 0.5, "events": [{ "time": 0.2, "call": "EventProbe.Strike" },
                                             { "time": 0, "call": "EventProbe.Add", "arg": 3 }] } } })");
    Animator& animator = w.animated("striker");
    auto& probe = *animator.gameObject().GetComponent<EventProbe>();

    animator.SetTrigger("go");
    w.frames(1);
    ASSERT_EQ(animator.currentState(), "swing");
    // "go" used one frame to enter at time 0, so these reach 0.15 s and the next one reaches 0.2
    // s, where the strike falls.
    w.frames(3);  // 0.15 s in
    EXPECT_EQ(probe.strikes, 0);
    EXPECT_EQ(probe.added, 3);
    w.frames(1);
    EXPECT_EQ(probe.strikes, 1);
    // 1.5 s more, three times the state's length. With no transition out, "swing" stays current,
    // and its events must not repeat.
    w.frames(30);
    EXPECT_EQ(probe.strikes, 1) << "a state that does not loop calls each event once";
    EXPECT_EQ(probe.added, 3);
}

TEST(Animator, ALoopingStateCallsItsEventsOncePerCycle) {
    AnimatorWorld w;
    w.write("spinner", R"({
      "entry": "spin",
      "states": { "spin": { "loop": true, "length": 0.5,
                            "events": [{ "time": 0.1, "call": "EventProbe.Strike" }] } } })");
    Animator& animator = w.animated("spinner");
    auto& probe = *animator.gameObject().GetComponent<EventProbe>();
    // As the entry state, "spin" runs from construction, so no frame is spent on entering it.
    w.frames(20);  // 1 s: passes 0.1, 0.6
    EXPECT_EQ(probe.strikes, 2);
    w.frames(3);  // 1.15 s: passes 1.1
    EXPECT_EQ(probe.strikes, 3);
}

TEST(Animator, UnknownParameterNamesAreLoggedOncePerControllerAndIgnored) {
    AnimatorWorld w;
    w.write("hero", kHero);
    Animator& first = w.animated("hero", "first");
    Animator& second = w.animated("hero", "second");
    Log::clearTail();
    first.SetBool("isFlying", true);
    first.SetTrigger("isFlying");
    // A second animator on the same controller: the name was already reported for that controller,
    // so this adds no line.
    second.SetBool("isFlying", true);
    EXPECT_FALSE(second.GetBool("isFlying"));
    w.frames(1);
    EXPECT_EQ(first.currentState(), "idle");

    size_t lines = 0;
    for (const std::string& line : Log::tail())
        if (line.find("isFlying") != std::string::npos) ++lines;
    // One line for four uses of the name, across two animators and both kinds of parameter.
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(Log::tailContains("hero.json")) << "the log names the controller's file";
}

TEST(Animator, AMissingOrFaultyControllerLeavesTheObjectStill) {
    AnimatorWorld w;
    // The bare word yes is not a JSON value. It stands on the text's third line, which the log
    // must name.
    w.write("broken", "{\n  \"entry\": \"idle\",\n  \"states\": { \"idle\": { \"loop\": yes } }\n}\n");
    Log::clearTail();
    Animator& missing = w.animated("nowhere");
    Animator& broken = w.animated("broken");
    Animator& unnamed = w.animated("");
    // Without a usable controller, setting parameters must do no harm and the state's name is
    // empty.
    for (Animator* a : {&missing, &broken, &unnamed}) {
        a->SetBool("isWalking", true);
        a->SetTrigger("shoot");
        EXPECT_EQ(a->currentState(), "");
    }
    // The animators must also get through their frames with nothing to play.
    w.frames(2);
    EXPECT_TRUE(Log::tailContains("nowhere.json"));
    EXPECT_TRUE(Log::tailContains("broken.json:3:")) << "a parse error names its line";
    EXPECT_TRUE(Log::tailContains("names no controller"));
}

}  // namespace
}  // namespace pb
