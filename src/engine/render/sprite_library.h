#pragma once

#include <optional>
#include <string_view>

#include "engine/render/renderer.h"

namespace pb {

// The sprites built from content recipes, each a few frames per animation state, made into
// textures once at load. A World service: `world.service<SpriteLibrary>()`.
class SpriteLibrary {
public:
    virtual ~SpriteLibrary() = default;
    // The texture of a recipe's frame in an animation state ("" is the recipe's first state);
    // empty when there is no such recipe (logged once per name).
    virtual std::optional<TextureId> frame(std::string_view recipe, std::string_view state = "",
                                           int index = 0) = 0;
    // How many frames a state has (0 when unknown) and its frames per second.
    virtual int frameCount(std::string_view recipe, std::string_view state = "") = 0;
    virtual float framesPerSecond(std::string_view recipe, std::string_view state = "") = 0;
    // The size in world units the recipe is drawn at when a sprite sets none.
    virtual Vec2 worldSize(std::string_view recipe) = 0;
    // False for a state that plays once and then holds its last frame (a burst, a death).
    virtual bool loops(std::string_view /*recipe*/, std::string_view /*state*/ = "") { return true; }
};

}  // namespace pb
