/*
 * Turns the saved campaign totals and the best clear of each level into one block of text, and
 * puts it on a label once, as the scene starts. The totals come first, then the level scenes in
 * build order. The component only finds the label and the services; the text functions need
 * nothing but a store and a list of scenes.
 */
#include "game/level/campaign_summary.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/economy/coin_text.h"
#include "game/level/level_order.h"
#include "game/level/level_records.h"
#include "game/level/level_won_screen.h"

namespace pb {

std::string campaignTotalsText(const SettingsStore& store) {
    const CampaignTotals totals = campaignTotals(store);
    return "Total time  " + levelWonScreen::clockText(totals.seconds) + "   \u00b7   Coins earned  " +
           coinText(totals.coins);
}

std::string campaignSummaryText(const SettingsStore& store, const std::vector<std::string>& buildOrder) {
    std::string text = campaignTotalsText(store);
    int shown = 0;
    for (const std::string& scene : buildOrder) {
        if (!isLevelScene(scene)) continue;
        // Levels 0, 3 and 6 of those shown begin a new line; the two after each are spaced along
        // it.
        text += shown % 3 == 0 ? "\n" : "      ";
        text += "Level " + scene.substr(std::string_view("level").size()) + "  ";
        if (const std::optional<LevelRecord> best = levelRecord(store, scene))
            text += levelWonScreen::clockText(best->seconds) + "  " + std::to_string(best->healthLeft) + " %";
        else
            text += "-";
        // Counts levels only, so menu scenes in the build order leave no holes in the rows.
        ++shown;
    }
    return text;
}

void campaignSummary::describe(TypeBuilder<campaignSummary>& t) {
    t.field("label", &campaignSummary::label);
}

void campaignSummary::Start() {
    Text* text = label.get();
    const SettingsStore* store = world().service<SettingsStore>();
    const SceneManager* scenes = world().service<SceneManager>();
    if (text && store && scenes) text->setText(campaignSummaryText(*store, scenes->buildList().scenes()));
}

}  // namespace pb
