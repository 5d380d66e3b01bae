#include "engine/host/frontend.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "engine/host/game_host.h"
#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/player_notices.h"

namespace pb {

namespace {
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Frontend::Frontend(GameHost& h, Renderer* r)
    : host(h),
      ui(h.world(), input),
      drawing(r != nullptr),
      wallClock(steadySeconds),
      ownRenderer_(r ? nullptr : std::make_unique<HeadlessRenderer>()),
      renderer_(r ? r : ownRenderer_.get()),
      pass_(h.world()) {}

Frontend::~Frontend() = default;

// One frame, in this order; everything the components rely on about the frame is here:
//
//   1. input     the driver (the pilot, a replay) adds its presses to what was gathered; the
//                observers (a recorder) see the frame's whole input
//   2. UI        widgets route the input: touches, button keys, the joystick
//   3. back      the back action closes the top open panel, or asks the scene
//   4. world     Start, fixed steps (FixedUpdate, physics, trigger reports), Update, scheduled calls
//                and routines, LateUpdate, end of frame (removals, OnDestroy, a scene load)
//   5. cameras   follow their targets, after the frame's movement so the view never lags behind
//   6. settings  the delayed write of changed saved settings, on real time, handed to the writer's
//                thread; what the store has to tell the player (damaged progress, a failing save, from
//                a write that finished since) becomes the notice, and once none shows, the next of
//                what the services have to tell (PlayerNotices); sounds whose clips have been read
//                since they were asked for start
//   7. render    the world's sprites back to front, then the UI and the notice on top (unless
//                `drawing` is off)
//   8. observers see the finished frame (a state sampler)
//   9. input     this frame's presses and releases are forgotten
void Frontend::frame(float realDeltaTime) {
    World& world = host.world();
    const Vec2 display = input.displaySize();
    const ScreenRect output{0, 0, display.x, display.y};
    const ScreenRect view = landscapeView(display);
    input.setView({view.x, view.y}, {view.w, view.h});
    if (driver) driver->drive(world, input);
    for (FrameObserver* o : observers) o->inputGathered(world, input);
    // The back key that closes a modal screen (a store sheet's Cancel) does nothing more.
    const bool covered = ui.modalShown();
    ui.update();
    if (input.backPressed() && !covered && !ui.modalShown()) goBack(world);
    world.step(realDeltaTime);
    for (Component* camera : world.componentsOfType(typeIdOf<VirtualCamera>()))
        if (camera->gameObject().activeInHierarchy())
            static_cast<VirtualCamera*>(camera)->followTarget(world.time().deltaTime);
    notice.update(world.time().unscaledDeltaTime);
    const double wallNow = wallClock();
    const double wallSeconds = lastWallTime_ ? wallNow - *lastWallTime_ : 0;
    lastWallTime_ = wallNow;
    if (SettingsStore* settings = host.settings()) {
        settings->tick(wallSeconds);
        if (std::optional<std::string> text = settings->takeNotice()) {
            spdlog::warn("notice shown: {}", *text);
            notice.show(std::move(*text));
        }
    }
    if (PlayerNotices* notices = world.service<PlayerNotices>(); notices && !notice.showing())
        if (std::optional<std::string> text = notices->take()) {
            spdlog::warn("notice shown: {}", *text);
            notice.show(std::move(*text));
        }
    host.audio().update();
    if (drawing) {
        renderer_->setViewport(view);
        CameraView camera = pass_.cameraView({view.w, view.h});
        renderer_->beginFrame(camera);
        pass_.drawWorld(*renderer_, camera);
        ui.draw(*renderer_);
        notice.draw(*renderer_);
        if (drawMargins && (view.y > 0 || view.h < output.h)) {
            renderer_->setViewport(output);
            drawMargins(*renderer_, output, view);
        }
        renderer_->endFrame();
    }
    for (FrameObserver* o : observers) o->frameEnded(world);
    input.beginFrame();
}

void Frontend::focusLost() {
    loseFocus(host.world());
}

}  // namespace pb
