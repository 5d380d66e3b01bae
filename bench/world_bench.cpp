// World costs that grow with the number of objects: tag queries and template copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace pb {
namespace {

// A template made in code: an object with a couple of children, like a small enemy.
class SmallEnemyTemplate final : public ObjectTemplate {
public:
    const std::string& name() const override { return name_; }
    GameObject& build(World& world, GameObject* parent) const override {
        GameObject& root = world.CreateObject(name_, parent);
        root.setTag("Enemy");
        world.CreateObject("healthBar", &root);
        world.CreateObject("shadow", &root);
        return root;
    }

private:
    std::string name_ = "enemy";
};

// A world with `count` objects, one in ten tagged "Enemy".
void populate(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.CreateObject("o");
        o.setTag(i % 10 == 0 ? "Enemy" : "Scenery");
    }
}

void BM_CountWithTag(benchmark::State& state) {
    World world;
    populate(world, int(state.range(0)));
    TagId enemy = world.tags().add("Enemy");
    for (auto _ : state) benchmark::DoNotOptimize(world.CountWithTag(enemy));
}
BENCHMARK(BM_CountWithTag)->Arg(1000)->Arg(10000);

void BM_FindGameObjectsWithTag(benchmark::State& state) {
    World world;
    populate(world, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(world.FindGameObjectsWithTag("Enemy"));
    state.counters["found"] = double(world.CountWithTag("Enemy"));
}
BENCHMARK(BM_FindGameObjectsWithTag)->Arg(1000)->Arg(10000);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    World world;
    populate(world, int(state.range(0)));
    SmallEnemyTemplate tmpl;
    std::vector<GameObject*> copies(100);
    for (auto _ : state) {
        for (auto& c : copies) c = &world.Instantiate(tmpl, {1, 2});
        for (auto* c : copies) world.Destroy(c);
        world.step(1.0f / 60);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(copies.size()));
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace pb
