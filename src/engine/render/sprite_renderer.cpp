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
}  // namespace

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("recipe", &SpriteRenderer::recipe, NameKind::SpriteRecipe)
        .field("state", &SpriteRenderer::state, NameKind::SpriteState)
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

void SpriteRenderer::flash(float seconds) {
    flashLeft = std::max(flashLeft, seconds);
}

float SpriteRenderer::flashAmount() const {
    return std::clamp(flashLeft / kFlashFade, 0.0f, 1.0f);
}

void SpriteRenderer::LateUpdate() {
    const float dt = world().time().deltaTime;
    if (state != clockState_) {
        clockState_ = state;
        clock_ = 0;
    } else {
        clock_ += dt;
    }
    flashLeft = std::max(0.0f, flashLeft - dt);
}

int SpriteRenderer::frameIndex(SpriteLibrary& library) const {
    const int count = library.frameCount(recipe, state);
    if (count <= 1) return 0;
    const double elapsed = state == clockState_ ? clock_ : 0;
    const int64_t step = int64_t(std::floor(elapsed * double(library.framesPerSecond(recipe, state))));
    if (!library.loops(recipe, state)) return int(std::min<int64_t>(step, count - 1));
    return int((step + int64_t(gameObject().serial() % uint64_t(count))) % count);
}

}  // namespace pb
