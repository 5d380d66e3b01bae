#pragma once

#include "engine/core/component.h"

namespace pb {

// The HUD's power-pack counter. Its count is process-wide: each power pack's death lowers it, and
// nothing puts it back during a run, not even a scene load.
class powerpckCounter : public Behaviour {
public:
    static constexpr int kStartingCount = 15;
    static int powerpackNumber;

    static void resetStatics();
};

}  // namespace pb
