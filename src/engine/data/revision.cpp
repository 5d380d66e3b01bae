/*
 * Hands out process-wide stamps from one atomic counter, starting at 1.
 */
#include "engine/data/revision.h"

#include <atomic>

namespace pb {

Revision nextRevision() {
    static std::atomic<Revision> last{kNoRevision};
    return ++last;
}

}  // namespace pb
