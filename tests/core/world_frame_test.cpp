/*
 * Steps a World frame by frame and checks the order of behaviour hooks, the timing of delayed
 * calls and coroutines, the life of objects and references, lookups by tag and name, and
 * transforms under a parent. The recording behaviours append to one global event list, which SetUp
 * empties and tests empty again to look at a single frame. Creation calls Awake and OnEnable at
 * once, while Start waits for a step and removal for the end of one, so most checks come after a
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {
namespace {

std::vector<std::string> g_events;

// Writes every moment it sees, so the tests can read back the engine's order.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void FixedUpdate() override { g_events.push_back(label + ".FixedUpdate"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    void Tick() { g_events.push_back(label + ".Tick"); }
};

// Spawns a Recorder from its Update the first time it runs.
class Spawner : public Behaviour {
public:
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        // The batch holds Awake back until endConstruction, so it sees the label "new" and not the
        // default "r". Awake and OnEnable have therefore run before "spawned" is logged.
        world().beginConstruction();
        world().CreateObject("child").AddComponent<Recorder>().label = "new";
        world().endConstruction();
        g_events.push_back("spawned");
    }
};

class Counter : public Behaviour {
public:
    int calls = 0;
    void Count() { ++calls; }
    // Gives the method the name by which Invoke, InvokeRepeating and CancelInvoke refer to it in
    // the tests below.
    static void describe(TypeBuilder<Counter>& t) { t.operation("Count", &Counter::Count); }
};

class WorldFrameTest : public testing::Test {
protected:
    // Labels are set inside a construction batch so that Awake already sees them.
    Recorder& addRecorder(GameObject& o, std::string label) {
        world.beginConstruction();
        auto& r = o.AddComponent<Recorder>();
        r.label = std::move(label);
        world.endConstruction();
        return r;
    }
    // Runs before each test, so within one process the same types are added to the shared registry
    // again and again, under the same names.
    void SetUp() override {
        g_events.clear();
        TypeRegistry::instance().add<Recorder>("TestRecorder");
        TypeRegistry::instance().add<Counter>("TestCounter");
    }
    static constexpr float kFrame = 1.0f / 50;  // exactly one fixed step per frame
    World world;
};

TEST_F(WorldFrameTest, MomentsRunInTheEngineOrder) {
    addRecorder(world.CreateObject("a"), "a");
    // No step has run yet: Awake and OnEnable come from ending the construction batch, and Start
    // is left for the first frame, ahead of its FixedUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_events.clear();
    world.step(kFrame);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_events.clear();
    world.step(kFrame);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Says it has nothing to do in Update, so the world never calls it.
class IdleUpdater : public Behaviour {
public:
    static constexpr bool kUpdateIsIdle = true;
    // Logs all the same, so a call that should have been skipped would show up in the events.
    void Update() override { g_events.push_back("idle.Update"); }
    void LateUpdate() override { g_events.push_back("idle.LateUpdate"); }
};

TEST_F(WorldFrameTest, AnUpdateDeclaredIdleIsSkippedAndTheOtherHooksStillRun) {
    world.CreateObject("idle").AddComponent<IdleUpdater>();
    world.step(kFrame);
    EXPECT_EQ(g_events, std::vector<std::string>{"idle.LateUpdate"});
}

// Many behaviours go at once, so the world closes the gaps in its list: the survivors, made before
// and after, keep their creation order in every hook, and one made after the removal joins the end.
TEST_F(WorldFrameTest, SurvivorsKeepTheirOrderAfterManyBehavioursGo) {
    addRecorder(world.CreateObject("a"), "a");
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 300; ++i) {
        doomed.push_back(&world.CreateObject("doomed"));
        // Marked as having spawned already, so the 300 fillers create nothing and log nothing.
        doomed.back()->AddComponent<Spawner>().spawned = true;
    }
    addRecorder(world.CreateObject("b"), "b");
    world.step(kFrame);
    for (GameObject* o : doomed) world.Destroy(o);
    // The doomed objects go at the end of this step, so "c" below is added to a list that has
    // already lost them. The step after that uses up the Start of "c", leaving plain frame hooks
    // to compare.
    world.step(kFrame);
    addRecorder(world.CreateObject("c"), "c");
    world.step(kFrame);
    g_events.clear();
    world.step(kFrame);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate",
                                                  "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                  "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(WorldFrameTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
    world.CreateObject("s").AddComponent<Spawner>();
    world.step(kFrame);
    // The child is made during Update, yet gets no LateUpdate in that same frame: its frame hooks
    // begin with Start in the next step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"new.Awake", "new.OnEnable", "spawned"}));
    g_events.clear();
    world.step(kFrame);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"}));
}

TEST_F(WorldFrameTest, DestroyRemovesAtTheEndOfTheFrame) {
    GameObject& o = world.CreateObject("doomed");
    addRecorder(o, "d");
    Ref<GameObject> ref(o);
    world.step(kFrame);
    g_events.clear();
    world.Destroy(&o);
    EXPECT_TRUE(o.destroyRequested());
    EXPECT_TRUE(ref);  // still findable until the end of the frame
    world.step(kFrame);
    // The request came before the step, but the object still gets its whole frame, and then
    // OnDisable before OnDestroy.
    EXPECT_EQ(g_events, (std::vector<std::string>{"d.FixedUpdate", "d.Update", "d.LateUpdate", "d.OnDisable",
                                                  "d.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.objectCount(), 0u);
}

// Objects that go in one frame hear OnDestroy in the order they were made, whatever memory they
// were given: blocks handed back in turn come out again last first, so here the newest object
// sits lowest, and an order by place in memory would run backwards.
TEST_F(WorldFrameTest, ObjectsGoingTogetherAreRemovedInTheOrderTheyWereMade) {
    std::vector<GameObject*> earlier;
    for (int i = 0; i < 3; ++i) earlier.push_back(&world.CreateObject("earlier"));
    for (GameObject* o : earlier) world.Destroy(o);
    // Removes the three earlier objects, so that their memory is free for the ones made next.
    world.step(kFrame);
    std::vector<GameObject*> made;
    for (const char* label : {"a", "b", "c"}) {
        GameObject& o = world.CreateObject(label);
        addRecorder(o, label);
        made.push_back(&o);
    }
    world.step(kFrame);
    g_events.clear();
    // Requested in the order c, a, b, so a removal that followed the order of the requests would
    // fail too.
    world.Destroy(made[2]);
    world.Destroy(made[0]);
    world.Destroy(made[1]);
    world.step(kFrame);
    std::vector<std::string> destroyed;
    for (const std::string& e : g_events)
        if (e.ends_with(".OnDestroy")) destroyed.push_back(e);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy", "c.OnDestroy"}));
}

TEST_F(WorldFrameTest, DelayedDestroyWaitsForGameTime) {
    GameObject& o = world.CreateObject("later");
    Ref<GameObject> ref(o);
    world.Destroy(&o, 0.1f);
    // A frame is 0.02 s, so four of them stop short of the 0.1 s delay and the fifth reaches it.
    for (int i = 0; i < 4; ++i) world.step(kFrame);  // 0.08 s
    EXPECT_TRUE(ref);
    world.step(kFrame);  // 0.10 s
    EXPECT_FALSE(ref);
}

TEST_F(WorldFrameTest, TimeScaleZeroFreezesGameTimeButFramesGoOn) {
    GameObject& o = world.CreateObject("paused");
    auto& recorder = addRecorder(o, "p");
    auto& counter = o.AddComponent<Counter>();
    Ref<GameObject> doomed(world.CreateObject("doomed"));
    // Three timers start at game time 0: this one is due at 0.05 s, the repeating call and the
    // coroutine at 0.04 s. The first step reaches 0.02 s, so all are still waiting when time is
    // frozen.
    world.Destroy(doomed.get(), 0.05f);
    counter.InvokeRepeating("Count", 0.04f, 0.04f);
    int routineSteps = 0;
    // The counter is a parameter and not a capture, because a coroutine keeps its parameters in
    // its own frame, while captures stay in the lambda object and dangle if that goes first.
    auto routine = [](int& steps) -> Routine {
        for (;;) {
            co_await WaitForSeconds{0.04f};
            ++steps;
        }
    };
    recorder.StartCoroutine(routine(routineSteps));
    world.step(kFrame);
    g_events.clear();
    world.time().timeScale = 0;
    // At normal speed these frames would cover 0.4 s, far past all three due times.
    for (int i = 0; i < 20; ++i) world.step(kFrame);
    int updates = int(std::count(g_events.begin(), g_events.end(), "p.Update"));
    int fixed = int(std::count(g_events.begin(), g_events.end(), "p.FixedUpdate"));
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(routineSteps, 0);
    EXPECT_TRUE(doomed);
    world.time().timeScale = 1;
    world.step(kFrame);  // game time 0.04: the call and the routine were due here
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(routineSteps, 1);
    EXPECT_TRUE(doomed);
    // Game time goes from 0.04 to 0.06 s, past the 0.05 s at which the object was due to go.
    world.step(kFrame);
    EXPECT_FALSE(doomed);
}

TEST_F(WorldFrameTest, RepeatingCallWithDelayZeroRunsAtOnceThenAtItsRate) {
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    counter.InvokeRepeating("Count", 0, 0.1f);
    world.step(kFrame);
    EXPECT_EQ(counter.calls, 1);
    for (int i = 0; i < 4; ++i) world.step(kFrame);  // 0.10 s
    // The rate counts from time 0, when the call was asked for. Counted from the end of the first
    // frame, at 0.02 s, the second call would be due at 0.12 s and be missing here.
    EXPECT_EQ(counter.calls, 2);
    counter.CancelInvoke("Count");
    // Another 0.4 s, room for four more calls had the cancel not worked.
    for (int i = 0; i < 20; ++i) world.step(kFrame);
    EXPECT_EQ(counter.calls, 2);
}

TEST_F(WorldFrameTest, ScheduledCallsDieWithTheirObject) {
    GameObject& o = world.CreateObject("c");
    auto& counter = o.AddComponent<Counter>();
    counter.Invoke("Count", 0.05f);
    // The object goes at the end of the first frame, at 0.02 s, while its call is due at 0.05 s,
    // so the later frames pass the due time with the counter gone. For that reason the counter is
    // not read again.
    world.Destroy(&o);
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    SUCCEED();  // reaching here without touching freed memory is the test (the sanitizer build checks it)
}

TEST_F(WorldFrameTest, RoutinesWaitFramesAndSeconds) {
    auto& r = world.CreateObject("r").AddComponent<Recorder>();
    std::vector<std::string> log;
    auto routine = [](World& w, std::vector<std::string>& out) -> Routine {
        out.push_back("begin@" + std::to_string(w.time().frameCount));
        co_await NextFrame{};
        out.push_back("frame@" + std::to_string(w.time().frameCount));
        co_await WaitForSeconds{0.1f};
        out.push_back("seconds@" + std::to_string(w.time().frameCount));
    };
    world.step(kFrame);
    r.StartCoroutine(routine(world, log));
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    // The body runs up to its first wait inside StartCoroutine, when the frame count is 1.
    // NextFrame resumes it in frame 2, and 0.1 s is five frames of 0.02 s, which gives frame 7.
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "frame@2", "seconds@7"}));
}

TEST_F(WorldFrameTest, RoutinesStopWhenTheirObjectIsDeactivated) {
    GameObject& o = world.CreateObject("r");
    auto& r = o.AddComponent<Recorder>();
    int steps = 0;
    auto routine = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    r.StartCoroutine(routine(steps));
    world.step(kFrame);
    // One step came from StartCoroutine itself and one from the frame after it.
    EXPECT_EQ(steps, 2);
    o.SetActive(false);
    for (int i = 0; i < 5; ++i) world.step(kFrame);
    EXPECT_EQ(steps, 2);
}

TEST_F(WorldFrameTest, ReferencesReadEmptyAfterRemovalEvenWhenTheSlotIsReused) {
    GameObject& first = world.CreateObject("first");
    Ref<Recorder> comp(first.AddComponent<Recorder>());
    Ref<GameObject> obj(first);
    world.Destroy(&first);
    world.step(kFrame);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    // wasSet still holds after the target has gone, so a reference that lost its object can be
    // told from one that was never given any.
    EXPECT_TRUE(obj.wasSet());
    world.CreateObject("second");  // likely takes the freed slot
    EXPECT_FALSE(obj);
    EXPECT_EQ(obj.get(), nullptr);
}

TEST_F(WorldFrameTest, TagFindsSeeOnlyActiveObjects) {
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    GameObject& child = world.CreateObject("child", &b);
    for (GameObject* o : {&a, &b, &child}) o->setTag("Enemy");
    EXPECT_EQ(world.CountWithTag("Enemy"), 3u);
    b.SetActive(false);  // hides its child too
    // Three objects carry the tag; hiding b takes both b and its child out of the count and leaves
    // a.
    EXPECT_EQ(world.CountWithTag("Enemy"), 1u);
    EXPECT_EQ(world.FindWithTag("Enemy"), &a);
    a.setTag("Player");
    EXPECT_EQ(world.CountWithTag("Enemy"), 0u);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    b.SetActive(true);
    auto found = world.FindGameObjectsWithTag("Enemy");
    // Only b and its child are left with the tag, since a became a "Player" in the meantime.
    EXPECT_EQ(found.size(), 2u);
    world.Destroy(&b);
    world.step(kFrame);
    EXPECT_EQ(world.CountWithTag("Enemy"), 0u);
    EXPECT_EQ(world.CountWithTag("NoSuchTag"), 0u);
}

// Finding by name answers as a walk over the world's objects would, whatever came, went, was
// renamed or hidden in between, and a name's kept list answers the same.
TEST_F(WorldFrameTest, NameFindsAnswerAsAWalkOverTheObjectsDoes) {
    const std::string names[] = {"advert", "button", "shot"};
    const World::Named& kept = world.named("shot");  // taken before any shot exists
    // The plain answer to compare with: the first active object of that name in the world's own
    // order, which settles what to return when several share a name.
    auto walk = [&](const std::string& name) -> GameObject* {
        for (const auto& o : world.objects())
            if (o->activeInHierarchy() && o->name() == name) return o.get();
        return nullptr;
    };
    // A fixed seed, so that a failing step number can be reached again.
    Random random(11);
    std::vector<Ref<GameObject>> made;
    for (int op = 0; op < 600; ++op) {
        // The upper bound is exclusive: 0 to 2 for the three names, and below made.size() for the
        // pick on the next line.
        const std::string& name = names[random.Range(0, 3)];
        GameObject* some = made.empty() ? nullptr : made[size_t(random.Range(0, int(made.size())))].get();
        switch (random.Range(0, 5)) {
            case 0:
            case 1:
                // About one new object in three goes under an existing one, so that hiding or
                // destroying a parent also changes what can be found among its children.
                made.emplace_back(world.CreateObject(name, random.Range(0, 3) == 0 ? some : nullptr));
                break;
            case 2:
                if (some) some->setName(name);
                break;
            case 3:
                if (some) some->SetActive(!some->activeSelf());
                break;
            case 4:
                if (some) world.Destroy(some);
                // The object leaves at the end of this step. Dropping the emptied references right
                // after keeps later picks on live objects, including children that went with a
                // parent.
                world.step(kFrame);
                std::erase_if(made, [](const Ref<GameObject>& o) { return !o; });
                break;
        }
        for (const std::string& n : names) ASSERT_EQ(world.Find(n), walk(n)) << n << " after step " << op;
        // The list was taken once, before the loop, so it has to follow each creation, renaming,
        // hiding and removal without being asked for again.
        ASSERT_EQ(World::FindIn(kept), walk("shot"));
    }
    EXPECT_EQ(world.Find("nothing"), nullptr);
}

TEST_F(WorldFrameTest, KeptObjectsSurviveRemovingTheScene) {
    Ref<GameObject> kept(world.CreateObject("music"));
    Ref<GameObject> keptChild(world.CreateObject("voice", kept.get()));
    Ref<GameObject> gone(world.CreateObject("enemy"));
    world.DontDestroyOnLoad(*keptChild);  // keeping a child keeps its whole root
    // Queued and not called directly, so the removal happens at the end of the step below.
    world.atEndOfFrame([&] { world.removeAllButKept(); });
    world.step(kFrame);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(gone);
}

TEST_F(WorldFrameTest, ChildTransformsFollowTheirParent) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent);
    child.setLocalPosition({1, 0});
    parent.setPosition({10, 5});
    parent.setRotation(90);
    // The child's offset (1, 0) turned by 90 degrees is (0, 1), so from (10, 5) it lands on (10,
    // 6), and its up turns from (0, 1) to (-1, 0).
    EXPECT_NEAR(child.position().x, 10, 1e-5);
    EXPECT_NEAR(child.position().y, 6, 1e-5);
    EXPECT_NEAR(child.up().x, -1, 1e-5);
    parent.setLocalScale({-1, 1});  // a flip mirrors the children
    parent.setRotation(0);
    // The flip turns the offset 1 into -1, hence 10 - 1 = 9. Going back from world 0 to local, (0
    // - 10) / -1 gives the 10 below.
    EXPECT_NEAR(child.position().x, 9, 1e-5);
    child.setPosition({0, 0});
    EXPECT_NEAR(child.localPosition().x, 10, 1e-5);
}

TEST(Transform, AMuzzleUnderAFlippedParentStillPointsAhead) {
    World world;
    GameObject& player = world.CreateObject("player");
    GameObject& muzzle = world.CreateObject("muzzle");
    muzzle.SetParent(&player);
    muzzle.setLocalPosition({0.6f, 0});
    muzzle.setLocalRotation(-90);  // up points ahead (+x) while the player faces right
    EXPECT_NEAR(muzzle.up().x, 1, 1e-5);
    struct Case {
        Vec2 scale;
        float playerRotation;
        Vec2 up;
    };
    // With no flip the muzzle's up is (1, 0). In the last case the flip makes it (-1, 0), and the
    // quarter turn then makes that (0, -1).
    const Case cases[] = {
        {{-1, 1}, 0, {-1, 0}},   // faces left: shoots left
        {{1, -1}, 0, {1, 0}},    // upside down: still ahead
        {{-1, -1}, 0, {-1, 0}},  // both axes: a half turn
        {{-1, 1}, 90, {0, -1}},  // faces left while turned a quarter
    };
    for (const Case& c : cases) {
        player.setLocalScale(c.scale);
        player.setRotation(c.playerRotation);
        EXPECT_NEAR(muzzle.up().x, c.up.x, 1e-5) << c.scale.x << "," << c.scale.y << " " << c.playerRotation;
        EXPECT_NEAR(muzzle.up().y, c.up.y, 1e-5) << c.scale.x << "," << c.scale.y << " " << c.playerRotation;
        // Setting the world rotation it has keeps the local turn it was given.
        muzzle.setRotation(muzzle.rotation());
        // Angles a full turn apart count as equal: a local rotation of 270 gives 270 + 90 = 360,
        // whose remainder is 0, just as for -90.
        EXPECT_NEAR(std::remainder(muzzle.localRotation() + 90, 360.0f), 0, 1e-3);
    }
}

}  // namespace
}  // namespace pb
