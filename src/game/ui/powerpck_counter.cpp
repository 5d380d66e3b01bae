#include "game/ui/powerpck_counter.h"

namespace pb {

int powerpckCounter::powerpackNumber = kStartingCount;

void powerpckCounter::resetStatics() {
    powerpackNumber = kStartingCount;
}

}  // namespace pb
