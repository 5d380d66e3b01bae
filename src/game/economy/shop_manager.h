#pragma once

#include "engine/core/component.h"

namespace pb {

// The ally shop. For now only the coin balance lives here: one process-wide float that paying
// deaths add to and the shops spend, kept across scene loads.
class shopManager : public Behaviour {
public:
    static float coins;

    static void resetStatics();
};

}  // namespace pb
