/*
 * Finds templates whose copies would lead to further copies of themselves. The sound templates
 * form a graph, with an edge to each template held in a prefab field, and a depth-first search
 * from each one looks for a way back to its start. A loop is reported once for each template on
 * it, while a template that merely leads into a loop gets no error.
 */
#include "engine/scene/spawn_cycles.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/scene/template_library.h"

namespace pb {

namespace {

// Lists are searched at any depth, and empty prefab fields are skipped.
void addSpawned(const FieldValue& value, std::vector<const ObjectTemplate*>& out) {
    if (const auto* prefab = std::get_if<Prefab>(&value.value)) {
        if (*prefab) out.push_back(prefab->tmpl);
    } else if (const auto* list = std::get_if<FieldList>(&value.value)) {
        for (const FieldValue& item : *list) addSpawned(item, out);
    }
}

// The templates any object of the tree names in a field.
std::vector<const ObjectTemplate*> spawnedBy(const ObjectTree& tree) {
    std::vector<const ObjectTemplate*> spawned;
    for (const ObjectDesc& object : tree.objects)
        for (const FieldSetting& setting : object.fields) addSpawned(setting.value, spawned);
    // Sorting by address serves just to bring duplicates together for unique.
    std::sort(spawned.begin(), spawned.end());
    spawned.erase(std::unique(spawned.begin(), spawned.end()), spawned.end());
    return spawned;
}

}  // namespace

ContentErrors findSpawnCycles(const TemplateLibrary& library) {
    std::unordered_map<const ObjectTemplate*, const TemplateEntry*> entries;
    std::unordered_map<const ObjectTemplate*, std::vector<const ObjectTemplate*>> spawns;
    for (const TemplateEntry* entry : library.loaded()) {
        entries[entry] = entry;
        spawns[entry] = spawnedBy(entry->tree());
    }
    ContentErrors errors;
    // loaded() follows the order of a hash map; sorting by name gives the errors a steady order.
    std::vector<const TemplateEntry*> sorted = library.loaded();
    std::sort(sorted.begin(), sorted.end(),
              [](const TemplateEntry* a, const TemplateEntry* b) { return a->name() < b->name(); });
    // A search from each template, iterative: a chain of templates as long as content allows stays off
    // the stack.
    for (const TemplateEntry* start : sorted) {
        // Serves both as the visited set and as the way back: each template maps to the one it was
        // first reached from.
        std::unordered_map<const ObjectTemplate*, const ObjectTemplate*> cameFrom{{start, nullptr}};
        std::vector<const ObjectTemplate*> open{start};
        const ObjectTemplate* closing = nullptr;
        while (!open.empty() && !closing) {
            const ObjectTemplate* at = open.back();
            open.pop_back();
            for (const ObjectTemplate* next : spawns[at]) {
                // Tested before cameFrom, which already holds the start. A template that names
                // itself closes here at once, with `closing` equal to `start`.
                if (next == start) {
                    closing = at;
                    break;
                }
                // A template outside the sound set is recorded but not searched further.
                if (cameFrom.emplace(next, at).second && entries.count(next)) open.push_back(next);
            }
        }
        if (!closing) continue;
        std::vector<std::string> chain{start->name()};
        // Walks back from the end, hence the reversal. For a -> b -> c -> a, closing is c, the
        // chain collects a, c, b and becomes a, b, c, and the start is added again in the text.
        for (const ObjectTemplate* t = closing; t && t != start; t = cameFrom[t]) chain.push_back(t->name());
        std::reverse(chain.begin() + 1, chain.end());
        std::string text;
        for (const std::string& name : chain) text += name + " -> ";
        errors.push_back(
            {start->file(),
             0,
             0,
             {},
             "spawns a copy of itself (" + text + start->name() + "): every copy spawns again, without end"});
    }
    return errors;
}

}  // namespace pb
