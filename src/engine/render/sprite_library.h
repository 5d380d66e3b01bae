#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/renderer.h"

namespace pb {

// One animation state of a recipe as the library keeps it: what a sprite holds once it has found
// its recipe and state by name, so that drawing it looks nothing up.
struct SpriteState {
    Vec2 worldSize{1, 1};  // the recipe's size in world units, when a sprite sets none
    float fps = 8;
    bool loop = true;  // false: plays once, then holds its last frame (a burst, a death)
    int frameCount = 0;
    // Where the library keeps the textures: the recipe and its first frame among the recipe's.
    int recipe = -1;
    int firstFrame = 0;
};

// The sprites built from content recipes, each a few frames per animation state. A World service:
// `world.service<SpriteLibrary>()`.
class SpriteLibrary {
public:
    virtual ~SpriteLibrary() = default;
    // The state of a recipe ("" is its first state; an unknown one falls back to the first, with
    // one warning); null when there is no such recipe (logged once per name). The state lives as
    // long as the library, but is only current while `generation()` stays the same.
    virtual const SpriteState* resolve(std::string_view recipe, std::string_view state = "") = 0;
    // The texture of frame `index` of a state (wrapping round); 0 when it has none.
    virtual TextureId texture(const SpriteState& state, int index) = 0;
    // Changes whenever a recipe is added or replaced: what was resolved before is to be resolved again.
    virtual uint32_t generation() const { return 0; }

    // By name, for what looks a sprite up once (a widget's picture, an animation's length).
    std::optional<TextureId> frame(std::string_view recipe, std::string_view state = "", int index = 0);
    int frameCount(std::string_view recipe, std::string_view state = "");
    float framesPerSecond(std::string_view recipe, std::string_view state = "");
    Vec2 worldSize(std::string_view recipe);
};

}  // namespace pb
