#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/sprite_cache.h"
#include "engine/render/sprite_palette.h"
#include "engine/render/sprite_rasteriser.h"
#include "engine/render/sprite_recipe.h"

namespace pb {

// Makes the pictures of recipes (every pose of the states that are no alias, in the recipe's order)
// on worker threads: read from the disk cache when it holds them, rasterised and kept there when it
// does not. Whoever needs a picture that no worker has started on yet makes it itself rather than
// wait in line, and leaves keeping it on disk to the workers.
class SpriteBakery {
public:
    struct Recipe {
        SpriteRecipe recipe;
        std::shared_ptr<const SpritePalettes> palettes;
    };
    class Batch;

    // `workers` 0 makes every picture on the thread that asks for it.
    SpriteBakery(std::filesystem::path cacheFolder, int workers);
    // Drops what no one has started on; what is made is still kept on disk.
    ~SpriteBakery();
    SpriteBakery(const SpriteBakery&) = delete;
    SpriteBakery& operator=(const SpriteBakery&) = delete;

    // Queues the pictures of `recipe`.
    std::shared_ptr<Batch> start(std::shared_ptr<const Recipe> recipe);
    // The pictures of a batch, once made (here, when no worker has begun on it).
    std::vector<RgbaImage> take(const std::shared_ptr<Batch>& batch);

    // How many recipes were rasterised, and how many were read from the cache.
    int rasterised() const { return rasterised_; }
    int cached() const { return cached_; }

    // As many workers as the machine has cores to spare, up to four; none in a browser.
    static int defaultWorkers();

private:
    struct Pictures {
        std::vector<RgbaImage> images;
        uint64_t key = 0;
        bool fromCache = false;
    };
    void work();
    Pictures bake(const Recipe& recipe);

    SpriteCache cache_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Batch>> queue_;
    std::deque<Pictures> writes_;  // made by whoever took them, for the workers to keep
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    std::atomic<int> rasterised_ = 0, cached_ = 0;
};

}  // namespace pb
