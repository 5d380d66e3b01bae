/*
 * Shows a line on a panel and counts `left_` down by the frame's time until the panel is hidden
 * again. Each Show restarts the full count, however much was left.
 */
#include "game/ui/fight_banner.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace pb {

void fightBanner::describe(TypeBuilder<fightBanner>& t) {
    t.field("panel", &fightBanner::panel)
        .field("label", &fightBanner::label)
        .field("seconds", &fightBanner::seconds);
}

void fightBanner::Start() {
    // Show may have run before Start; a line already counting keeps its panel.
    if (GameObject* shown = panel.get(); shown && left_ <= 0) shown->SetActive(false);
}

void fightBanner::Show(const std::string& line) {
    if (Text* text = label.get()) text->setText(line);
    if (GameObject* shown = panel.get()) shown->SetActive(true);
    left_ = seconds;
}

void fightBanner::Update() {
    if (left_ <= 0) return;
    left_ -= world().time().deltaTime;
    if (left_ <= 0)
        if (GameObject* shown = panel.get()) shown->SetActive(false);
}

}  // namespace pb
