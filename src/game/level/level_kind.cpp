/*
 * Finds a level's goal without running it: the scene is read into a tree of descriptions, which
 * shapeOf searches for the tags and components that matter. The resulting shape goes through
 * levelGoal::goalLine, so both places share one wording. This happens once, as the label's scene
 * starts.
 */
#include "game/level/level_kind.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/scene/object_tree.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "game/shared/hostile_tags.h"

namespace pb {

void levelKind::describe(TypeBuilder<levelKind>& t) {
    t.field("level", &levelKind::level, NameKind::Scene).field("label", &levelKind::label);
}

LevelShape levelKind::shapeOf(const ObjectTree& scene) {
    LevelShape shape;
    std::vector<bool> active(scene.objects.size());
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectDesc& o = scene.objects[i];
        // An object under an inactive parent is out even if its own flag is set. Looking up the
        // parent's answer here relies on parents standing before their children in the list.
        active[i] = o.active && (o.parent < 0 || active[size_t(o.parent)]);
        if (!active[i]) continue;
        if (o.tag == kGateTag) shape.boss = true;
        if (o.tag == kPowerPacksTag) ++shape.packs;
        // No component exists yet, only its description, so types are matched by registered name;
        // renaming one means changing it here too.
        for (const ComponentTypeInfo* type : o.components)
            if (type->name == "endlessArena") shape.endless = true;
        for (const FieldSetting& f : o.fields) {
            if (o.components[f.component]->name != "waveSawner" || f.field->name != "waves") continue;
            // A list of 7 entries gives 6 waves; the empty check keeps the unsigned subtraction
            // from wrapping round.
            if (const auto* waves = std::get_if<FieldList>(&f.value.value); waves && !waves->empty())
                shape.waves = std::max(shape.waves, waves->size() - 1);  // the first is never played
        }
    }
    return shape;
}

void levelKind::Start() {
    Text* text = label.get();
    const SceneManager* scenes = world().service<SceneManager>();
    // A negative level, the default, leaves the label's own text untouched.
    if (!text || !scenes || level < 0) return;
    SceneReader reader(scenes->templates(), scenes->buildList().name(level));
    if (!reader.read()) {
        // The card says nothing of a goal it cannot know; loading the level reports the rest.
        spdlog::warn("level select: no goal for \"{}\": {}", reader.name(),
                     reader.errors().empty() ? "unreadable" : reader.errors().front().text());
        text->setText("");
        return;
    }
    text->setText(levelGoal::goalLine(shapeOf(reader.scene().tree)));
}

}  // namespace pb
