#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace pb {

template <class T>
class TypeBuilder;

// The level-select menu: offers the unlocked levels only, opens and closes the credits, and loads the
// level a button names.
class levelMasterScript final : public Behaviour {
public:
    std::vector<Ref<Button>> buttons;
    Ref<GameObject> creditsScene;

    void Start() override;
    void openCreditsScene();
    void closeCreditsScene();
    void LoadLevel(int levelIndex);

    static void describe(TypeBuilder<levelMasterScript>& t);

private:
    int levelsUnlocked = 0;
};

}  // namespace pb
