/*
 * Turns sprite recipes into images, on worker threads where there are some, and keeps the results
 * in a disk cache under a hash of the recipe and its colours. start() queues a batch and take()
 * collects it, baking it on the calling thread if no worker has claimed it yet. One mutex guards
 * the queue, the pending cache writes and the claim and stop flags; baking and disk access happen
 * outside it.
 */
#include "engine/render/sprite_bakery.h"

#include <algorithm>

#include "engine/core/worker_thread.h"
#include "engine/render/sprite_recipe_hash.h"

namespace pb {

class SpriteBakery::Batch {
public:
    explicit Batch(std::shared_ptr<const Recipe> recipe) : recipe_(std::move(recipe)) {}

    std::shared_ptr<const Recipe> recipe_;
    std::promise<std::vector<RgbaImage>> made_;
    // Initialised from made_, so it has to be declared after it.
    std::future<std::vector<RgbaImage>> result_ = made_.get_future();
    bool started_ = false;  // under the bakery's lock
};

int SpriteBakery::defaultWorkers() {
#ifdef __EMSCRIPTEN__
    return 0;  // the browser build has no threads
#else
    const int cores = int(std::thread::hardware_concurrency());
    // Leaves a core for the calling thread: 4 cores give 3 workers and 16 give 4. An unknown count
    // is reported as 0, and the clamp turns the resulting -1 into 1.
    return std::clamp(cores - 1, 1, 4);
#endif
}

SpriteBakery::SpriteBakery(std::filesystem::path cacheFolder, int workers) : cache_(std::move(cacheFolder)) {
    // A thread that cannot start is left out; even with none, take() does the work itself.
    for (int i = 0; i < workers; ++i)
        if (auto thread =
                startWorkerThread([this] { work(); }, "to draw sprites on; each is drawn when first needed"))
            workers_.push_back(std::move(*thread));
}

SpriteBakery::~SpriteBakery() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Unclaimed batches are dropped, but writes_ is kept: the workers finish those writes
        // before they exit and are joined.
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::shared_ptr<SpriteBakery::Batch> SpriteBakery::start(std::shared_ptr<const Recipe> recipe) {
    auto batch = std::make_shared<Batch>(std::move(recipe));
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(batch);
    }
    wake_.notify_one();
    return batch;
}

// Call it once per batch, since the future's result can be fetched only once. Claiming under the
// lock ensures that either a worker or this thread bakes the batch, never both.
std::vector<RgbaImage> SpriteBakery::take(const std::shared_ptr<Batch>& batch) {
    bool mine = false;
    {
        std::lock_guard lock(mutex_);
        if (!batch->started_) {
            batch->started_ = mine = true;
            queue_.erase(std::remove(queue_.begin(), queue_.end(), batch), queue_.end());
        }
    }
    if (!mine) return batch->result_.get();
    Pictures made = bake(*batch->recipe_);
    if (made.fromCache) return std::move(made.images);
    // With no worker to hand the write to, it is done here before returning.
    if (workers_.empty()) {
        cache_.write(made.key, made.images);
        return std::move(made.images);
    }
    // Copied because the originals move to the queue for a worker to write.
    std::vector<RgbaImage> images = made.images;
    {
        std::lock_guard lock(mutex_);
        writes_.push_back(std::move(made));
    }
    wake_.notify_one();
    return images;
}

void SpriteBakery::work() {
    for (;;) {
        std::shared_ptr<Batch> batch;
        Pictures write;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !writes_.empty(); });
            // Pictures come before cache writes, as someone may be waiting for them. The last
            // branch is reached only when stopping with both queues empty.
            if (!queue_.empty()) {
                batch = std::move(queue_.front());
                queue_.pop_front();
                batch->started_ = true;
            } else if (!writes_.empty()) {
                write = std::move(writes_.front());
                writes_.pop_front();
            } else {
                return;
            }
        }
        if (!batch) {
            cache_.write(write.key, write.images);
            continue;
        }
        Pictures made = bake(*batch->recipe_);
        if (made.fromCache) {
            batch->made_.set_value(std::move(made.images));
            continue;
        }
        // Whoever waits for the pictures need not wait for the disk as well.
        batch->made_.set_value(made.images);
        cache_.write(made.key, made.images);
    }
}

// Returns the cached images if there are some, else draws each pose in recipe order. A state with
// `sameAs` adds no images: states of 4 and 6 frames plus one such state give 10.
SpriteBakery::Pictures SpriteBakery::bake(const Recipe& job) {
    const SpriteRecipe& recipe = job.recipe;
    const ColourTable colours(*job.palettes, recipe.palette, recipe.colours);
    int width = 0, height = 0, frames = 0;
    recipePixelSize(recipe, width, height);
    for (const RecipeState& s : recipe.states)
        if (s.sameAs.empty()) frames += int(s.frames.size());
    Pictures made;
    made.key = spriteRecipeHash(recipe, colours);
    if (auto kept = cache_.read(made.key, width, height, frames)) {
        ++cached_;
        made.images = std::move(*kept);
        made.fromCache = true;
        return made;
    }
    made.images.reserve(size_t(frames));
    for (const RecipeState& s : recipe.states)
        if (s.sameAs.empty())
            for (const FramePose& pose : s.frames)
                made.images.push_back(rasteriseRecipe(recipe, colours, pose));
    ++rasterised_;
    return made;
}

}  // namespace pb
