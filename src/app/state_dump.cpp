/*
 * Describes a running game as JSON, as a short glance or as a full dump written to a file. Both
 * forms take the player and the open panels from the same helpers, so these entries look alike in
 * either. Members keep the order they are added in. The world must still be up, which is why
 * GameRun::finish writes the dump before it shuts the host down.
 */
#include "app/state_dump.h"

#include <cstdio>
#include <fstream>

#include "engine/core/fnv_hash.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/host/game_host.h"
#include "engine/ui/panel.h"
#include "game/economy/shop_manager.h"

namespace pb {

namespace {
// The player's health, read through the registry so this works whatever the health component is.
nlohmann::ordered_json playerHealth(World& world) {
    GameObject* player = world.FindWithTag("Player");
    if (!player) return nullptr;
    const ComponentTypeInfo* type = TypeRegistry::instance().find("bar");
    Component* bar = type ? player->GetComponent(type->id) : nullptr;
    const FieldInfo* health = type ? type->findField("currentHealth") : nullptr;
    // A missing player, type, component or field gives JSON null, so the "player" key is present
    // in the output either way.
    if (!bar || !health) return nullptr;
    FieldValue v = health->get(*bar);
    nlohmann::ordered_json out;
    // A field holding neither an int nor a float leaves "health" out, while the position is still
    // written.
    if (auto* i = std::get_if<int>(&v.value)) out["health"] = *i;
    if (auto* f = std::get_if<float>(&v.value)) out["health"] = *f;
    out["position"] = {player->position().x, player->position().y};
    return out;
}

nlohmann::ordered_json panelNames(World& world) {
    auto panels = nlohmann::ordered_json::array();
    for (const Panel* panel : openPanels(world)) panels.push_back(panel->gameObject().name());
    return panels;
}
}  // namespace

nlohmann::ordered_json stateGlance(GameHost& host) {
    World& world = host.world();
    // The JSON library reads a braced list of pairs that each start with a string as an object,
    // not as an array of arrays.
    return {{"scene", host.scenes().activeScene()},
            {"buildIndex", host.scenes().buildIndex()},
            {"frame", world.time().frameCount},
            {"openPanels", panelNames(world)},
            {"player", playerHealth(world)}};
}

nlohmann::ordered_json stateDump(GameHost& host, std::span<const FrameHash> hashes) {
    World& world = host.world();
    nlohmann::ordered_json d;
    d["scene"] = host.scenes().activeScene();
    d["buildIndex"] = host.scenes().buildIndex();
    d["frame"] = world.time().frameCount;
    d["time"] = world.time().time;
    d["coins"] = shopManager::coins;
    // Built apart and then moved in: the ordered object keeps its members in a vector, so a
    // reference into it would not survive the next member being added.
    auto settings = nlohmann::ordered_json::object();
    // Without a store, "settings" stays an empty object. The key is a structured binding, which
    // some compilers will not let a lambda capture directly, hence the capture under a name of its
    // own.
    if (SettingsStore* store = host.settings())
        for (const auto& [key, value] : store->entries())
            std::visit([&settings, &name = key](auto v) { settings[name] = v; }, value);
    d["settings"] = std::move(settings);
    auto tags = nlohmann::ordered_json::object();
    // Tag id 0 is passed over; the others are listed whatever their count.
    for (size_t t = 1; t < world.tags().size(); ++t)
        tags[world.tags().name(TagId(t))] = world.CountWithTag(TagId(t));
    d["tags"] = std::move(tags);
    auto live = nlohmann::ordered_json::object();
    auto created = nlohmann::ordered_json::object();
    for (const auto& [type, liveCount, createdCount] : world.componentCounts()) {
        const std::string& name = TypeRegistry::instance().nameOf(type);
        // Unnamed types would share the empty key and overwrite one another's counts.
        if (name.empty()) continue;
        live[name] = liveCount;
        created[name] = createdCount;
    }
    d["components"] = std::move(live);
    d["created"] = std::move(created);
    d["player"] = playerHealth(world);
    d["openPanels"] = panelNames(world);
    d["quitRequested"] = host.application().quitRequested();
    d["log"] = Log::tail(50);
    d["stateHash"] = hashText(gameStateHash(host));
    // The "hashes" key is absent, not an empty list, when no frames were sampled.
    if (!hashes.empty()) {
        auto list = nlohmann::ordered_json::array();
        for (const FrameHash& h : hashes) list.push_back({{"frame", h.frame}, {"hash", hashText(h.hash)}});
        d["hashes"] = std::move(list);
    }
    return d;
}

bool writeStateDump(GameHost& host, const std::filesystem::path& file, std::span<const FrameHash> hashes) {
    std::ofstream out(file);
    // Log lines and keys can quote outside input that is not UTF-8: it is written replaced, not refused.
    if (out)
        out << stateDump(host, hashes).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
    // A file that would not open skips the dump above and is reported here. GameRun::finish turns
    // the false into exit code 1, unless the script or the recording already gave a code of its
    // own.
    if (!out) {
        std::fprintf(stderr, "could not write the state dump to %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace pb
