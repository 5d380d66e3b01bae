#include "engine/core/block_pool.h"

#include <memory_resource>
#include <new>

namespace pb {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Blocks above this size (a rare, very large component) go to the heap through the pool's own
// upstream; everything a game object is made of is far smaller.
constexpr std::size_t kLargestPooledBlock = 4096;

std::pmr::memory_resource& pool() {
    // Never destroyed: objects in statics may still be freed while the process shuts down.
    static auto* instance =
        new std::pmr::synchronized_pool_resource(std::pmr::pool_options{0, kLargestPooledBlock});
    return *instance;
}

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    if constexpr (!kPooled) return ::operator new(size);
    return pool().allocate(size, alignof(std::max_align_t));
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if constexpr (!kPooled) return ::operator delete(block, size);
    pool().deallocate(block, size, alignof(std::max_align_t));
}

}  // namespace pb
