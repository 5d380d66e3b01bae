// 5,000 sprites drawn through the game's whole path (the world's SpriteRenderers, the render pass,
// the SDL renderer) against the same picture drawn by a plain SDL2 loop, each on SDL's software
// renderer into a picture of its own, so that no display is needed. The ratio is the figure, the
// times only show the scale.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/world.h"
#include "engine/render/render_pass.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_library_impl.h"
#include "engine/render/sprite_rasteriser.h"
#include "engine/render/sprite_recipe_loader.h"
#include "engine/render/sprite_renderer.h"
#include "table.h"

namespace pb {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kHalfHeight = 30;  // 12 pixels a unit: a crowd of small figures
const char* const kRecipes[] = {"imp", "player", "spiny", "clown", "coin", "player_bullet"};

// What the plain loop draws: one sprite as SDL sees it.
struct RawSprite {
    SDL_Texture* texture;
    SDL_FRect dst;
    SDL_RendererFlip flip;
    int order;
};

class RawLoop {
public:
    RawLoop() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~RawLoop() {
        for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Texture* texture(const SpriteRecipe& recipe, const ColourTable& colours, const FramePose& pose) {
        SDL_Texture*& t = textures_[&pose];
        if (t) return t;
        RgbaImage image = rasteriseRecipe(recipe, colours, pose);
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                              image.height);
        SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    void frame(const std::vector<RawSprite>& sprites) {
        SDL_SetRenderDrawColor(renderer_, 14, 17, 24, 255);
        SDL_RenderClear(renderer_);
        for (const RawSprite& s : sprites) {
            if (s.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, s.texture, nullptr, &s.dst);
            else
                SDL_RenderCopyExF(renderer_, s.texture, nullptr, &s.dst, 0, nullptr, s.flip);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::map<const FramePose*, SDL_Texture*> textures_;
};

void BM_SpritesThroughTheDrawPath(benchmark::State& state) {
    const int count = int(state.range(0));
    SdlRenderer renderer(kWidth, kHeight, SdlRenderer::Options{false, false, {0.055f, 0.067f, 0.094f, 1}});
    ContentErrors errors;
    LoadedRecipes loaded = loadSpriteRecipes(PB_SOURCE_DIR "/content/sprites", errors);
    SpriteLibraryImpl library(renderer);
    for (const SpriteRecipe& r : loaded.recipes) library.add(r, loaded.palettes);
    World world;
    world.provide<SpriteLibrary>(&library);
    RenderPass pass(world);
    const CameraView view{{0, 0}, kHalfHeight};

    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-52, 52), y(-29, 29);
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.CreateObject("figure");
        o.setPosition({x(random), y(random)});
        auto& s = o.AddComponent<SpriteRenderer>();
        s.setRecipe(kRecipes[size_t(i) % std::size(kRecipes)]);
        s.order = int(random() % 8);
        s.flipX = random() % 2 == 0;
        sprites.push_back(&s);
    }

    // The same sprites for the plain loop, sorted as a program of its own would keep them.
    RawLoop raw;
    std::vector<RawSprite> plain;
    const float perUnit = float(kHeight) / (2 * kHalfHeight);
    for (SpriteRenderer* s : sprites) {
        const SpriteRecipe& recipe =
            *std::find_if(loaded.recipes.begin(), loaded.recipes.end(),
                          [&](const SpriteRecipe& r) { return r.name == s->recipe(); });
        const ColourTable colours(loaded.palettes, recipe.palette, recipe.colours);
        const SpriteState& shown = *s->shown(library);
        const int frame = s->frameIndex(shown);
        const FramePose& pose = recipe.states.front().frames[size_t(frame)];
        const Vec2 at = s->gameObject().position();
        const float w = shown.worldSize.x * perUnit, h = shown.worldSize.y * perUnit;
        const float cx = at.x * perUnit + kWidth / 2.0f, cy = kHeight / 2.0f - at.y * perUnit;
        plain.push_back({raw.texture(recipe, colours, pose),
                         {cx - w / 2, cy - h / 2, w, h},
                         s->flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                         s->order});
    }
    std::stable_sort(plain.begin(), plain.end(),
                     [](const RawSprite& a, const RawSprite& b) { return a.order < b.order; });

    auto gameFrame = [&] {
        renderer.beginFrame(view);
        pass.drawWorld(renderer, view);
        renderer.endFrame();
    };
    gameFrame();  // the pictures are made on first use
    raw.frame(plain);

    // Each iteration draws both, the one first that went second the time before, and the figure is
    // the median of the iterations' own ratios: a neighbour's burst on a shared machine moves it little.
    using Clock = std::chrono::steady_clock;
    auto timed = [](auto&& draw) {
        const auto t0 = Clock::now();
        draw();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    std::vector<double> ratios;
    double game = 0, plainSeconds = 0;
    uint64_t gameAllocations = 0;
    for (auto _ : state) {
        double g = 0, r = 0;
        const uint64_t a0 = bench::allocationsSoFar();
        if (ratios.size() % 2 == 0) {
            g = timed(gameFrame);
            r = timed([&] { raw.frame(plain); });
        } else {
            r = timed([&] { raw.frame(plain); });
            g = timed(gameFrame);
        }
        // The plain loop makes no C++ allocations of its own: what was counted is the game's.
        gameAllocations += bench::allocationsSoFar() - a0;
        game += g;
        plainSeconds += r;
        ratios.push_back(g / r);
    }
    const double frames = double(state.iterations());
    std::sort(ratios.begin(), ratios.end());
    state.counters["game_ms"] = 1e3 * game / frames;
    state.counters["raw_ms"] = 1e3 * plainSeconds / frames;
    state.counters["game_allocs"] = double(gameAllocations) / frames;
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    bench::recordFigure("spriteDraw.ratio", state.counters["ratio"]);
}

const bool kSpriteDrawRow =
    bench::readsRow("spriteDraw", [](const bench::Figures& f) -> std::optional<std::string> {
        auto ratio = f.find("spriteDraw.ratio");
        if (ratio == f.end()) return std::nullopt;
        char text[64];
        std::snprintf(text, sizeof text, "%.2fx (median of paired frames)", ratio->second);
        return std::string(text);
    });
BENCHMARK(BM_SpritesThroughTheDrawPath)->Arg(5000)->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pb
