#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pb {

template <class T>
class TypeBuilder;
class Text;
class waveSawner;

// Beside the wave counter: how many waves the level has ("of 6"), and a banner "Wave 3 of 6" as
// each wave starts.
class waveAnnouncer final : public Behaviour {
public:
    Ref<Text> totalTXT;

    void Start() override;
    void Update() override;

    static void describe(TypeBuilder<waveAnnouncer>& t);

private:
    // Found once: a level without waves would otherwise be searched every frame.
    Ref<waveSawner> waves_;
    int announced_ = 0;
    int shownTotal_ = 0;  // the total the counter says, so it is written only when it changes
};

}  // namespace pb
