#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/revision.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace pb {

template <class T>
class TypeBuilder;

// The player's choices for the on-screen controls, read from the saved settings as a level starts
// and again whenever one changes (the settings screen can be open over the paused level): a fixed or
// floating joystick, the left-handed layout (every object of `mirrored` turned left for right: the
// stick goes right, the fire buttons left) and the size of the fire buttons.
class ControlOptions final : public Behaviour {
public:
    Ref<Joystick> joystick;
    std::vector<Ref<GameObject>> mirrored;
    Ref<RectTransform> fireButtons;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<ControlOptions>& t);

private:
    struct Choices {
        bool floating = false;
        bool leftHanded = false;
        float buttonScale = 1;
    };
    Choices read() const;
    void apply(const Choices& wanted);

    Choices applied_{};
    RevisionWatch options_;
};

}  // namespace pb
