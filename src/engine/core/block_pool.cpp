#include "engine/core/block_pool.h"

#include <new>
#if __has_include(<memory_resource>)
#include <memory_resource>
#define PB_HAS_POOL_RESOURCES 1
#endif

namespace pb {

namespace {

#if defined(PB_HAS_POOL_RESOURCES)
// The sanitizers must see every block freed, so under them the blocks come straight from the heap,
// as they do in the browser build, whose library has no pool resources.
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
#endif

}  // namespace

void* BlockPool::allocate(std::size_t size) {
#if defined(PB_HAS_POOL_RESOURCES)
    if constexpr (kPooled) return pool().allocate(size, alignof(std::max_align_t));
#endif
    return ::operator new(size);
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
#if defined(PB_HAS_POOL_RESOURCES)
    if constexpr (kPooled) return pool().deallocate(block, size, alignof(std::max_align_t));
#endif
    ::operator delete(block, size);
}

}  // namespace pb
