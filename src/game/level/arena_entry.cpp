/*
 * Decides once, as its scene starts, whether the arena's button can be pressed and which best-run
 * line is shown, from the saved settings alone.
 */
#include "game/level/arena_entry.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "game/level/endless_arena.h"
#include "game/level/level_unlock.h"

namespace pb {

void arenaEntry::describe(TypeBuilder<arenaEntry>& t) {
    t.field("afterLevel", &arenaEntry::afterLevel, NameKind::Scene)
        .field("button", &arenaEntry::button)
        .field("best", &arenaEntry::best);
}

void arenaEntry::Start() {
    const SettingsStore* store = world().service<SettingsStore>();
    // Strictly more: with afterLevel 3, a saved count of 4 opens the arena and 3 does not.
    const bool open = store && store->GetInt(kLevelsUnlockedKey, 0) > afterLevel;
    if (Button* b = button.get()) b->interactable = open;
    if (Text* text = best.get()) text->setText(open && store ? endlessArena::bestLine(*store) : "");
}

}  // namespace pb
