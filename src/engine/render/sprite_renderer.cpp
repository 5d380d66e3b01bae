/*
 * Keeps a sprite's looked-up state, its animation clock and its flash and blink timers. The
 * setters swap interned name pointers and drop the cached state, and shown() looks it up again
 * when the library or its generation differs. LateUpdate alone moves the clock and runs the timers
 * down; frameIndex, flashAmount and blinkedOut derive their answers from those values without
 * changing them.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"

namespace pb {

namespace {
// A flash ends with a short fade rather than a hard cut.
constexpr float kFlashFade = 0.06f;
// A blink's beat: shown, then hidden, this long each.
constexpr float kBlinkBeat = 0.08f;
}  // namespace

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("recipe", &SpriteRenderer::recipe, &SpriteRenderer::setRecipe, NameKind::SpriteRecipe)
        .field("state", &SpriteRenderer::state, &SpriteRenderer::setState, NameKind::SpriteState)
        .field("order", &SpriteRenderer::order)
        .field("size", &SpriteRenderer::size)
        .field("tint", &SpriteRenderer::tint)
        .field("flipX", &SpriteRenderer::flipX)
        .field("visible", &SpriteRenderer::visible)
        .field("flash", &SpriteRenderer::flashLeft)
        .field("tiles", &SpriteRenderer::tiles)
        .operation("flash", &SpriteRenderer::flash)
        .operation("setState", &SpriteRenderer::setState);
}

void SpriteRenderer::setRecipe(const std::string& recipe) {
    const std::string* name = &internName(recipe);
    if (name == recipe_) return;
    recipe_ = name;
    resolve();
}

void SpriteRenderer::setState(const std::string& state) {
    const std::string* name = &internName(state);
    if (name == state_) return;
    state_ = name;
    // Compares with the state whose clock runs, not the previous name, so switching away and back
    // before LateUpdate leaves the animation running undisturbed.
    clockRestarts_ = state_ != clockState_;
    resolve();
}

void SpriteRenderer::resolve() {
    shownIn_ = nullptr;
    shown_ = nullptr;
    if (SpriteLibrary* library = world().service<SpriteLibrary>()) shown(*library);
}

const SpriteState* SpriteRenderer::shown(SpriteLibrary& library) {
    if (shownIn_ != &library || shownGeneration_ != library.generation()) {
        shown_ = recipe_->empty() ? nullptr : library.resolve(*recipe_, *state_);
        shownIn_ = &library;
        shownGeneration_ = library.generation();
    }
    return shown_;
}

// A scene's sprites find their states as it loads, so that a library that makes its pictures on
// first use starts on them before the first frame needs them.
void SpriteRenderer::Awake() {
    if (SpriteLibrary* library = world().service<SpriteLibrary>()) shown(*library);
}

void SpriteRenderer::flash(float seconds) {
    flashLeft = std::max(flashLeft, seconds);
}

void SpriteRenderer::glint(float seconds) {
    glintLeft_ = std::max(glintLeft_, seconds);
}

void SpriteRenderer::blink(float seconds) {
    blinkLeft_ = std::max(blinkLeft_, seconds);
}

// Counts beats back from the end, so a blink ends shown: with 0.2 s left the beat is 2 (shown),
// with 0.1 s it is 1 (hidden), and below 0.08 s it is 0 (shown).
bool SpriteRenderer::blinkedOut() const {
    return blinkLeft_ > 0 && int(std::floor(blinkLeft_ / kBlinkBeat)) % 2 == 1;
}

float SpriteRenderer::flashAmount() const {
    return std::clamp(std::max(flashLeft, glintLeft_) / kFlashFade, 0.0f, 1.0f);
}

void SpriteRenderer::LateUpdate() {
    const float dt = world().time().deltaTime;
    if (clockRestarts_) {
        clockState_ = state_;
        clockRestarts_ = false;
        clock_ = 0;
    } else {
        clock_ += dt;
    }
    flashLeft = std::max(0.0f, flashLeft - dt);
    glintLeft_ = std::max(0.0f, glintLeft_ - dt);
    blinkLeft_ = std::max(0.0f, blinkLeft_ - dt);
}

// A state that does not loop holds its last frame. A looping one is shifted by the object's
// serial: with 4 frames, serial 6 and step 3 it gives (3 + 2) % 4 = 1. While a restart is pending
// the elapsed time counts as 0, so the old state's clock never picks a frame of the new one.
int SpriteRenderer::frameIndex(const SpriteState& shown) const {
    const int count = shown.frameCount;
    if (count <= 1) return 0;
    const double elapsed = clockRestarts_ ? 0 : clock_;
    const int64_t step = int64_t(std::floor(elapsed * double(shown.fps)));
    if (!shown.loop) return int(std::min<int64_t>(step, count - 1));
    return int((step + int64_t(gameObject().serial() % uint64_t(count))) % count);
}

}  // namespace pb
