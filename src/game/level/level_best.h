#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// A level-select button's line for the level's best clear, or nothing while it has none.
class levelBest final : public Behaviour {
public:
    int level = -1;  // the level's build index
    Ref<Text> label;

    void Start() override;

    // "Best 1:05 · 84 % health"
    static std::string recordText(float seconds, int healthLeft);

    static void describe(TypeBuilder<levelBest>& t);
};

}  // namespace pb
