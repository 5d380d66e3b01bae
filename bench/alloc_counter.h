#pragma once

#include <cstdint>

namespace pb::bench {

// Allocation calls made so far by this process, on any thread: malloc, calloc, realloc and the
// aligned ones, which every form of operator new reaches.
uint64_t allocationsSoFar();

}  // namespace pb::bench
