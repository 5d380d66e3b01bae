/*
 * Works out what wins the running level by looking at the objects in its world, and words it for a
 * banner. The work is split so that shapeOf gathers the facts and goalLine alone picks the words,
 * which lets a shape found by other means get the same line. Start writes the text once and sets
 * the hiding time, which Update then waits for.
 */
#include "game/level/level_goal.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/level/endless_arena.h"
#include "game/level/level_order.h"
#include "game/level/wave_sawner.h"
#include "game/shared/hostile_tags.h"

namespace pb {

void levelGoal::describe(TypeBuilder<levelGoal>& t) {
    t.field("seconds", &levelGoal::seconds);
}

LevelShape levelGoal::shapeOf(const World& world) {
    LevelShape shape;
    shape.boss = !world.tagged(kGateTag).empty();
    shape.endless = !world.FindObjectsOfType<endlessArena>().empty();
    // Takes the longest of the enabled spawners, not their sum: two with 6 and 4 waves give 6.
    for (const waveSawner* waves : world.FindObjectsOfType<waveSawner>())
        if (waves->isActiveAndEnabled()) shape.waves = std::max(shape.waves, size_t(waves->waveCount()));
    shape.packs = world.tagged(kPowerPacksTag).size();
    return shape;
}

std::string levelGoal::goalLine(const LevelShape& shape) {
    if (shape.boss) return "Bring down the boss";
    if (shape.endless) return "Survive as long as you can";
    if (shape.waves > 0)
        return shape.waves == 1 ? "Survive the wave" : "Survive " + std::to_string(shape.waves) + " waves";
    return shape.packs == 1 ? "Break the pack" : "Break the " + std::to_string(shape.packs) + " packs";
}

std::string levelGoal::goalText(const World& world) {
    // Stays empty outside a level scene; "level3" gives "Level 3" and a line break ahead of the
    // goal.
    std::string title;
    if (const SceneManager* scenes = world.service<SceneManager>();
        scenes && isLevelScene(scenes->activeScene()))
        title = "Level " + scenes->activeScene().substr(std::string_view("level").size()) + "\n";
    return title + goalLine(shapeOf(world));
}

void levelGoal::Start() {
    if (Text* label = gameObject().GetComponent<Text>()) label->setText(goalText(world()));
    // Measured on the world's clock, and set even when the object has no label, so it is hidden
    // all the same.
    shownUntil_ = world().time().time + seconds;
}

void levelGoal::Update() {
    // Hidden rather than destroyed: taking an object out of the world reorders the lists the rest
    // of the level is run from, and the banner should change nothing in play.
    if (world().time().time >= shownUntil_) gameObject().SetActive(false);
}

}  // namespace pb
