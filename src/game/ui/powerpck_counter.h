#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/shared/process_values.h"

namespace pb {

template <class T>
class TypeBuilder;
class Text;

// The HUD's power-pack counter. Its count is process-wide: each power pack's death lowers it, and
// nothing puts it back during a run, not even a scene load.
class powerpckCounter : public Behaviour, public PackCount {
public:
    void Start() override;
    void Update() override;

    static void resetStatics();
    static void describe(TypeBuilder<powerpckCounter>& t);

private:
    Ref<Text> number;
};

}  // namespace pb
