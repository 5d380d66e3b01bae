#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;

// Pages through the three instruction panels; skipping hides them all.
class instructions final : public Behaviour {
public:
    Ref<GameObject> scene1;
    Ref<GameObject> scene2;
    Ref<GameObject> scene3;

    void Ipressed() { show(1); }
    void next1pressed() { show(2); }
    void next2pressed() { show(3); }
    void skippressed() { show(0); }

    void Start() override { show(0); }

    static void describe(TypeBuilder<instructions>& t);

private:
    // Shows page `page` (1 to 3) and hides the others; 0 hides them all.
    void show(int page);
};

}  // namespace pb
