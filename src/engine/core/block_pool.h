#pragma once

#include <cstddef>

namespace pb {

// The memory of objects and components. Freed blocks are kept by size and handed out again, so a
// template copied once more after its last copies went away takes nothing new from the heap, which
// at a few hundred spawns a second is what keeps a frame off the allocator. Safe from any thread:
// each keeps a few free blocks of every size for itself and trades them with the others in batches.
// Under the address sanitizer its free blocks are poisoned, so a use after free is still caught.
struct BlockPool {
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
    // Gives every size class as many free blocks as it has in use, from the heap now: called once
    // a scene is built, so that its fight can grow to twice what it loaded without reaching the
    // heap in a frame.
    static void keepRoomForAsManyAgain();
};

}  // namespace pb
