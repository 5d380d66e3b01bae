/*
 * Polls the level's waveSawner every frame and touches the UI only when the total or the wave
 * number differs from the last one seen.
 */
#include "game/level/wave_announcer.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/level/wave_sawner.h"
#include "game/ui/fight_banner.h"

namespace pb {

void waveAnnouncer::describe(TypeBuilder<waveAnnouncer>& t) {
    t.field("totalTXT", &waveAnnouncer::totalTXT);
}

void waveAnnouncer::Start() {
    waves_.reset(world().FindObjectOfType<waveSawner>());
}

void waveAnnouncer::Update() {
    const waveSawner* level = waves_.get();
    if (!level || level->waveCount() <= 0) return;
    const int total = level->waveCount();
    if (total != shownTotal_) {
        shownTotal_ = total;
        if (Text* text = totalTXT.get()) text->setText("of " + std::to_string(total));
    }
    // announced_ starts at 0 and waves at 1, so the first wave is announced too. The number is
    // stored before the banner is looked up, so a wave without a banner is not tried again.
    if (level->waveNumber() == announced_) return;
    announced_ = level->waveNumber();
    if (auto* banner = world().FindObjectOfType<fightBanner>())
        banner->Show("Wave " + std::to_string(announced_) + " of " + std::to_string(total));
}

}  // namespace pb
