#pragma once

#include <cstdint>

namespace pb::bench {

// Heap allocations made so far by this process (every form of operator new), on any thread.
uint64_t allocationsSoFar();

}  // namespace pb::bench
