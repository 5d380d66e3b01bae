#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace pb {

template <class T>
class TypeBuilder;

// Loads a scene in the background behind a loading screen whose bar and text follow the load.
class levelloader final : public Behaviour {
public:
    Ref<GameObject> loadingScreen;
    Ref<Slider> slider;
    Ref<Text> progressTXT;

    void loadlevel(int sceneIndex);
    // The load as a routine; it does nothing until started. It ends once the load is done or has
    // failed; the loading screen stays up until the new scene replaces it.
    Routine LoadAsynchronously(int sceneIndex);

    // "loading  50%..." for a loader progress of 0.45: the loader stops at 0.9 until the scene is in.
    static std::string progressText(float loaderProgress);

    static void describe(TypeBuilder<levelloader>& t);
};

}  // namespace pb
