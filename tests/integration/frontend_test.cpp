// The game's one frame, the same in a window, headless and here: what runs in it, and in what order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/core/registry.h"
#include "engine/host/frontend.h"
#include "engine/host/game_host.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"

namespace pb {
namespace {

// Everything that runs in a frame appends to one shared log: the walker's component, the input
// driver, the UI button's listener, the back operation and the renderer. The FrameOrderTest
// fixture wires these around a real GameHost and Frontend, so calling frame() once leaves the
// frame's order behind as a list of strings to compare. The log is global and outlives each
// fixture, so it must be cleared before a frame is examined. The headless test at the end leaves
// the log alone and reads a click count and the headless renderer's own counters.
std::vector<std::string> g_log;

// Rounds to a whole number so that a camera that ends up a hair short of its target still logs the
// same text: 0.9999 and 1.0 both give "x=1".
std::string at(const char* what, float x) {
    return std::string(what) + " x=" + std::to_string(int(std::lround(x)));
}

// Walks one unit right each Update, so where the camera looks tells whether it followed this frame.
class FrameRecorder : public Behaviour {
public:
    void Start() override { g_log.push_back("Start"); }
    void FixedUpdate() override { g_log.push_back("FixedUpdate"); }
    void Update() override {
        // The move comes before the log entry, so the first frame reports x=1. A camera that
        // followed before Update would then render at x=0 and fail the comparison.
        gameObject().setPosition(gameObject().position() + Vec2{1, 0});
        g_log.push_back(at("Update", gameObject().position().x));
    }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
    void Back() { g_log.push_back("scene back"); }
    // SetUp finds the operation by this name, so the two strings must stay the same.
    static void describe(TypeBuilder<FrameRecorder>& t) { t.operation("Back", &FrameRecorder::Back); }
};

class LoggingDriver final : public InputDriver {
public:
    bool press = true;
    void drive(const World&, InputState& input) override {
        // Logged before the early return, so a frame without presses still shows when input was
        // gathered.
        g_log.push_back("input");
        if (!press) return;
        // Q is the button's key and Escape is for SceneBack. Pressing both in the same frame is
        // what makes their relative order visible.
        input.pressKey("Q");
        input.pressKey("Escape");
    }
};

// Logs where the view looks, the first UI draw of the frame and its end.
class LoggingRenderer final : public Renderer {
public:
    void beginFrame(const CameraView& view) override {
        g_log.push_back(at("render", view.centre.x));
        // Rearms the once-a-frame UI entry. Without this only the first frame would log "render
        // UI".
        uiDrawn_ = false;
    }
    void drawSprite(const SpriteDraw&) override {}
    // Each screen-space primitive goes through ui(), so the log doesn't depend on which shapes a
    // button happens to be drawn with. World sprites stay silent.
    void drawScreenRect(const ScreenRect&, Color) override { ui(); }
    void drawScreenPanel(const ScreenRect&, float, Color, float, Color) override { ui(); }
    void drawScreenCircle(Vec2, float, Color) override { ui(); }
    void drawScreenTriangle(Vec2, Vec2, Vec2, Color) override { ui(); }
    void drawScreenSprite(TextureId, const ScreenRect&, Color) override { ui(); }
    void drawScreenText(const std::string&, Vec2, float, Color) override { ui(); }
    // Stands in for font metrics with fixed proportions: four characters at height 20 measure 44
    // wide and 24 high.
    Vec2 measureText(const std::string& text, float pixelHeight) const override {
        return {float(text.size()) * pixelHeight * 0.55f, pixelHeight * 1.2f};
    }
    void endFrame() override { g_log.push_back("render end"); }
    int width() const override { return 1280; }
    int height() const override { return 720; }
    bool screenshot(const std::filesystem::path&) override { return false; }
    // Counts up before returning, so the first id is 1 and later textures get different ones.
    TextureId createTexture(int, int, std::span<const uint8_t>) override { return ++textures_; }

private:
    void ui() {
        // Logs only the first UI draw after beginFrame, so the expected list holds one entry
        // however many draws the UI makes.
        if (!uiDrawn_) g_log.push_back("render UI");
        uiDrawn_ = true;
    }
    bool uiDrawn_ = false;
    TextureId textures_ = 0;
};

class FrameOrderTest : public testing::Test {
protected:
    // The expected logs hold exactly one FixedUpdate per frame. A shorter frame could pass without
    // one, and a longer one could run several.
    static constexpr float kFrame = 1.0f / 50;  // exactly one fixed step

    void SetUp() override {
        g_log.clear();
        // Must come before the lookup of "TestFrameRecorder" below, whose result is dereferenced
        // without a check.
        TypeRegistry::instance().add<FrameRecorder>("TestFrameRecorder");
        ASSERT_TRUE(host.ok());
        World& world = host.world();
        GameObject& walker = world.CreateObject("walker");
        walker.AddComponent<FrameRecorder>();

        auto& camera = world.CreateObject("camera").AddComponent<VirtualCamera>();
        camera.follow.reset(&walker);
        // Noise could shift the view, and the logged x has to come from the walker alone.
        camera.hasNoise = false;
        camera.followSharpness = 1e6f;  // catches up within the frame it follows in

        GameObject& canvas = world.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        auto& button = world.CreateObject("button", &canvas).AddComponent<Button>();
        button.key = "Q";
        button.addListener([] { g_log.push_back("UI click"); });

        auto& back = world.CreateObject("back").AddComponent<SceneBack>();
        const OperationInfo* op = TypeRegistry::instance().find("TestFrameRecorder")->findOperation("Back");
        // Binds the back action to the walker's FrameRecorder through the registered operation, so
        // "scene back" in the log also shows that the binding was resolved and called.
        back.onBack.push_back(Binding{Ref<GameObject>(walker), typeIdOf<FrameRecorder>(), op, {}});
        frontend.driver = &driver;
    }

    // Members are built in this order: the frontend takes the host and the renderer, so both must
    // be declared before it.
    GameHost host{{PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>("")};
    LoggingRenderer renderer;
    Frontend frontend{host, &renderer};
    LoggingDriver driver;
};

TEST_F(FrameOrderTest, InputThenUiThenBackThenTheWorldThenCamerasThenRendering) {
    frontend.frame(kFrame);
    // The whole list is compared, so an extra, missing or repeated entry fails as well as a
    // swapped one. Start comes after the click and the back action because the world is first
    // stepped once both have been answered.
    EXPECT_EQ(g_log, (std::vector<std::string>{"input", "UI click", "scene back", "Start", "FixedUpdate",
                                               "Update x=1", "LateUpdate", "render x=1", "render UI",
                                               "render end"}));
    g_log.clear();
    driver.press = false;
    frontend.frame(kFrame);
    EXPECT_EQ(g_log, (std::vector<std::string>{"input", "FixedUpdate", "Update x=2", "LateUpdate",
                                               "render x=2", "render UI", "render end"}))
        << "a press lasts one frame";
}

// Nothing asks a headless run for pictures, so it draws nothing; its buttons answer as in a window.
TEST(Frontend, HeadlessFramesAreNotDrawnUnlessAskedYetTheirButtonsAnswer) {
    GameHost host({PB_SOURCE_DIR "/tests/fixtures/arena", 1, {}}, std::make_unique<HeadlessAudio>(""));
    ASSERT_TRUE(host.scenes().loadFirst("arena").empty());
    Frontend frontend(host);
    GameObject& canvas = host.world().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    auto& button = host.world().CreateObject("button", &canvas).AddComponent<Button>();
    button.key = "Q";
    int clicks = 0;
    button.addListener([&clicks] { ++clicks; });
    // No renderer was passed in, so the frontend supplies its own. The cast to a reference throws
    // if that isn't a HeadlessRenderer, so the counters can't be read from the wrong type.
    auto& counter = dynamic_cast<HeadlessRenderer&>(frontend.renderer());

    frontend.input.pressKey("Q");
    frontend.frame(1.0f / 60);
    // The tap goes down in one frame and up in the next. Clicks are counted only after both, so
    // the test doesn't fix which half triggers the button.
    frontend.input.touchDown(1, {640, 360});
    frontend.frame(1.0f / 60);
    frontend.input.touchUp(1, {640, 360});
    frontend.frame(1.0f / 60);
    EXPECT_EQ(counter.frames(), 0u);
    EXPECT_EQ(clicks, 2) << "its key and a tap on it";

    // The same frontend is switched over midway. The count was still 0 after three frames, so the
    // three drawn ones bring it to exactly 3.
    frontend.drawing = true;
    for (int i = 0; i < 3; ++i) frontend.frame(1.0f / 60);
    EXPECT_EQ(counter.frames(), 3u);
    EXPECT_GT(counter.lastFrame().rects, 0) << "asked for, the UI is drawn headless too";
}

}  // namespace
}  // namespace pb
