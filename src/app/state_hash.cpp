/*
 * Folds the world's own hash, the frame number, the bodies' velocities, the coins and the settings
 * into one FNV value, in a fixed order because the order of mixing changes the result.
 * StateHashSampler does this as frames end and keeps each hash with its frame number.
 */
#include "app/state_hash.h"

#include <algorithm>

#include "engine/core/fnv_hash.h"
#include "engine/host/game_host.h"
#include "engine/physics/rigidbody2d.h"
#include "game/economy/shop_manager.h"

namespace pb {

uint64_t gameStateHash(GameHost& host) {
    World& world = host.world();
    FnvHash hash;
    hash.mixValue(world.stateHash());
    hash.mixValue(world.time().frameCount);
    // In creation order, as the world hashes its objects: addresses differ from run to run.
    std::vector<Rigidbody2D*> bodies = world.FindObjectsOfType<Rigidbody2D>();
    std::sort(bodies.begin(), bodies.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
        return a->gameObject().serial() < b->gameObject().serial();
    });
    for (const Rigidbody2D* body : bodies) {
        hash.mixValue(body->velocity());
        hash.mixValue(body->angularVelocity());
    }
    hash.mixValue(shopManager::coins);
    if (SettingsStore* store = host.settings())
        for (const auto& [key, value] : store->entries()) {
            hash.mixText(key);
            std::visit([&](auto v) { hash.mixValue(v); }, value);
        }
    return hash.value();
}

void StateHashSampler::frameEnded(const World& world) {
    uint64_t frame = world.time().frameCount;
    // Zero turns sampling off, and testing it first keeps the modulo from dividing by zero. With
    // 60, frames 60 and 120 are kept and 61 is not.
    if (every_ > 0 && frame % every_ == 0) hashes_.push_back({frame, gameStateHash(host_)});
}

}  // namespace pb
