#pragma once

#include <cstddef>

namespace pb {

// The memory of objects and components. Freed blocks are kept by size and handed out again, so a
// template copied once more after its last copies went away takes nothing new from the heap, which
// at a few hundred spawns a second is what keeps a frame off the allocator. Safe from any thread.
// The sanitizer build hands every block to the heap instead, so a use after free is still caught.
struct BlockPool {
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
};

}  // namespace pb
