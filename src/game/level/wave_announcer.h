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

    void Update() override;

    static void describe(TypeBuilder<waveAnnouncer>& t);

private:
    Ref<waveSawner> waves_;
    int announced_ = 0;
};

}  // namespace pb
