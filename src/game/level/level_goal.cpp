#include "game/level/level_goal.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/level/level_order.h"
#include "game/level/wave_sawner.h"
#include "game/shared/hostile_tags.h"

namespace pb {

void levelGoal::describe(TypeBuilder<levelGoal>& t) {
    t.field("seconds", &levelGoal::seconds);
}

std::string levelGoal::goalText(const World& world) {
    std::string title;
    if (const SceneManager* scenes = world.service<SceneManager>();
        scenes && isLevelScene(scenes->activeScene()))
        title = "Level " + scenes->activeScene().substr(std::string_view("level").size()) + "\n";
    if (!world.tagged(kGateTag).empty()) return title + "Bring down the boss";
    for (const waveSawner* waves : world.FindObjectsOfType<waveSawner>())
        if (waves->isActiveAndEnabled() && waves->waves.size() > 1) {
            const size_t count = waves->waves.size() - 1;  // the first record is never played
            return title + (count == 1 ? "Survive the wave" : "Survive " + std::to_string(count) + " waves");
        }
    const size_t packs = world.tagged(kPowerPacksTag).size();
    return title + (packs == 1 ? "Break the pack" : "Break the " + std::to_string(packs) + " packs");
}

void levelGoal::Start() {
    if (Text* label = gameObject().GetComponent<Text>()) label->setText(goalText(world()));
    shownUntil_ = world().time().time + seconds;
}

void levelGoal::Update() {
    // Hidden rather than destroyed: taking an object out of the world reorders the lists the rest
    // of the level is run from, and the banner should change nothing in play.
    if (world().time().time >= shownUntil_) gameObject().SetActive(false);
}

}  // namespace pb
