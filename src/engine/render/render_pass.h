#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace pb {

class World;

// Where the first active VirtualCamera looks at the world's current game time; without one, the origin.
// A `screen` squarer than the landscape shape the game is made for sees the world as wide as that
// shape does, as its HUD, laid out for that shape, shrinks to the width: the fight keeps its room
// between the widgets on a tablet.
CameraView cameraViewOf(const World& world, Vec2 screen = {});

// Turns the world's sprites into the renderer's world draws each frame: every active, visible
// SpriteRenderer (a tiled one as its copies) and every HealthBar, placed by their objects, left out
// when they are off screen, and handed over back to front by order (ties in creation order).
class RenderPass {
public:
    explicit RenderPass(World& world) : world_(world) {}

    CameraView cameraView(Vec2 screen = {}) const { return cameraViewOf(world_, screen); }
    // Between the renderer's beginFrame(view) and the UI.
    void drawWorld(Renderer& renderer, const CameraView& view);

private:
    // What a draw is sorted by, apart from the draw itself: sorting these small keys and drawing
    // through them moves far fewer bytes than sorting the draws.
    struct SortKey {
        int order;
        int piece;        // the bar's outline, back and fill draw in that order
        uint64_t serial;  // the object's: equal orders draw in creation order
        uint32_t index;   // place in the list: copies of a tiled sprite keep theirs
    };
    void add(const SpriteDraw& draw, uint64_t serial, int piece);
    void collectSprites();
    void collectHealthBars(Renderer& renderer);
    bool onScreen(const SpriteDraw& draw) const;

    World& world_;
    std::vector<SpriteDraw> pending_;
    std::vector<SortKey> keys_;
    Vec2 viewCentre_{}, viewHalf_{};
    // A plain white texture for the health bars, made on the renderer that draws them.
    Renderer* whiteFor_ = nullptr;
    TextureId white_ = 0;
};

}  // namespace pb
