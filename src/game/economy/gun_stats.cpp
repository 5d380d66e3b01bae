/*
 * Writes the gun table row whose id matches the component's gun as one line of text on the label
 * beside it, once, at start.
 */
#include "game/economy/gun_stats.h"

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "game/shared/gun_table.h"

namespace pb {

void GunStats::describe(TypeBuilder<GunStats>& t) {
    t.field("gun", &GunStats::gun);
}

std::string GunStats::line(const GunRow& row) {
    std::string text = std::to_string(row.damage) + " dmg · ";
    // A rate of 0.5 seconds between shots reads as 2 shots/s; 0 or less never reaches the
    // division.
    text += row.rate > 0 ? floatText(1.0f / row.rate) + " shots/s" : std::string("on touch");
    text += row.mana > 0 ? " · " + std::to_string(row.mana) + " MP" : std::string(" · no mana");
    return text;
}

void GunStats::Start() {
    Text* label = gameObject().GetComponent<Text>();
    if (!label) return;
    for (const GunRow& row : gunTable().rows())
        if (row.id == gun) label->setText(line(row));
}

}  // namespace pb
