#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/level/level_goal.h"

namespace pb {

template <class T>
class TypeBuilder;
struct ObjectTree;

// A level-select line for what wins a level ("Survive 6 waves"), read from the level's own scene so
// that it always says what the level-start banner will.
class levelKind final : public Behaviour {
public:
    int level = -1;  // the level's build index
    Ref<Text> label;

    void Start() override;

    // The shape of a scene as it will start: only objects active in it count.
    static LevelShape shapeOf(const ObjectTree& scene);

    static void describe(TypeBuilder<levelKind>& t);
};

}  // namespace pb
