#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// The level select's way into the endless arena: its button opens once the level `afterLevel`
// (a build index) has been won, and `best` shows the best run kept so far.
class arenaEntry final : public Behaviour {
public:
    int afterLevel = 3;
    Ref<Button> button;
    Ref<Text> best;

    void Start() override;

    static void describe(TypeBuilder<arenaEntry>& t);
};

}  // namespace pb
