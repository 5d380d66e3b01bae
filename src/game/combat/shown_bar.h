#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace pb {

// A `bar` object that its component shows again on every frame, whatever hid it in between.
struct ShownBar {
    Ref<GameObject> bar;

    void showBar() const {
        if (GameObject* shown = bar.get()) shown->SetActive(true);
    }
};

// For the members of a family that show no bar.
struct NoBar {
    void showBar() const {}
};

}  // namespace pb
