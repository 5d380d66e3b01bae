/*
 * Answers lookups by name through the virtual resolve() and texture(), with a harmless default
 * when the recipe is unknown.
 */
#include "engine/render/sprite_library.h"

namespace pb {

std::optional<TextureId> SpriteLibrary::frame(std::string_view recipe, std::string_view state, int index) {
    const SpriteState* s = resolve(recipe, state);
    // A state without frames has no picture to hand out, so the caller gets nothing rather than
    // texture 0.
    if (!s || s->frameCount == 0) return std::nullopt;
    return texture(*s, index);
}

int SpriteLibrary::frameCount(std::string_view recipe, std::string_view state) {
    const SpriteState* s = resolve(recipe, state);
    return s ? s->frameCount : 0;
}

float SpriteLibrary::framesPerSecond(std::string_view recipe, std::string_view state) {
    const SpriteState* s = resolve(recipe, state);
    return s ? s->fps : 0;
}

Vec2 SpriteLibrary::worldSize(std::string_view recipe) {
    const SpriteState* s = resolve(recipe);
    return s ? s->worldSize : Vec2{1, 1};
}

}  // namespace pb
