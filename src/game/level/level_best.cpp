/*
 * Looks up the saved record of one level by its scene name and writes it, formatted, into a label
 * when the component starts.
 */
#include "game/level/level_best.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/level/level_records.h"
#include "game/level/level_won_screen.h"

namespace pb {

void levelBest::describe(TypeBuilder<levelBest>& t) {
    t.field("level", &levelBest::level, NameKind::Scene).field("label", &levelBest::label);
}

std::string levelBest::recordText(float seconds, int healthLeft) {
    // The clock part drops fractions, so 65.9 seconds reads 1:05.
    return "Best " + levelWonScreen::clockText(seconds) + "  \u00b7  " + std::to_string(healthLeft) +
           " % health";
}

void levelBest::Start() {
    Text* text = label.get();
    if (!text) return;
    const SettingsStore* store = world().service<SettingsStore>();
    const SceneManager* scenes = world().service<SceneManager>();
    const std::optional<LevelRecord> record =
        store && scenes ? levelRecord(*store, scenes->buildList().name(level)) : std::nullopt;
    // The empty string also clears whatever text the label was set up with. The line is not
    // refreshed after Start.
    text->setText(record ? recordText(record->seconds, record->healthLeft) : "");
}

}  // namespace pb
