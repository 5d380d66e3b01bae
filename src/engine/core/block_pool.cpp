#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>

namespace pb {

namespace {

// The sanitizers must see every block freed, so under them the blocks come straight from the heap.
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

// Blocks above this size (a rare, very large component) go to the heap; everything a game object is
// made of is far smaller.
constexpr std::size_t kLargestPooledBlock = 4096;
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestPooledBlock / kGrain;
// A class that runs dry takes this much more from the heap at once, and never gives it back.
constexpr std::size_t kChunkBytes = 16 * 1024;

// Held for the few instructions of taking or giving back a block. Spawning is done from the main
// thread, and only a scene loading on another thread ever takes the lock at the same time, so it is
// all but never contended; a system mutex costs a call into the threads library twice a block.
class SpinLock {
public:
    void lock() {
        while (held_.exchange(true, std::memory_order_acquire))
            while (held_.load(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
    }
    void unlock() {
        held_.store(false, std::memory_order_release);
    }

private:
    std::atomic<bool> held_{false};
};

// Free blocks of each size class, chained through their first bytes, behind one lock, which costs
// far less than a pool that looks for a per-thread arena on every call.
class Pool {
public:
    void* allocate(std::size_t size) {
        const std::size_t index = classOf(size);
        std::lock_guard lock(lock_);
        FreeBlock*& head = free_[index];
        if (!head) refill(index, kChunkBytes / blockSizeOf(index));
        FreeBlock* block = head;
        head = block->next;
        --freeCount_[index];
        return block;
    }
    void release(void* block, std::size_t size) {
        const std::size_t index = classOf(size);
        std::lock_guard lock(lock_);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_[index];
        free_[index] = freed;
        ++freeCount_[index];
    }
    void keepRoomForAsManyAgain() {
        std::lock_guard lock(lock_);
        for (std::size_t index = 0; index < kClasses; ++index) {
            const std::size_t inUse = made_[index] - freeCount_[index];
            if (freeCount_[index] < inUse) refill(index, inUse - freeCount_[index]);
        }
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
    static std::size_t blockSizeOf(std::size_t index) { return (index + 1) * kGrain; }
    void refill(std::size_t index, std::size_t wanted) {
        const std::size_t blockSize = blockSizeOf(index);
        const std::size_t count = std::max(wanted, std::size_t(8));
        auto* chunk = static_cast<unsigned char*>(::operator new(count* blockSize));
        FreeBlock*& head = free_[index];
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            block->next = head;
            head = block;
        }
        made_[index] += count;
        freeCount_[index] += count;
    }

    SpinLock lock_;
    std::array<FreeBlock*, kClasses> free_{};
    std::array<std::size_t, kClasses> made_{}, freeCount_{};
};

Pool& pool() {
    // Never destroyed: objects in statics may still be freed while the process shuts down.
    static auto* instance = new Pool;
    return *instance;
}

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    if (kPooled && size <= kLargestPooledBlock) return pool().allocate(size);
    return ::operator new(size);
}

void BlockPool::keepRoomForAsManyAgain() {
    if (kPooled) pool().keepRoomForAsManyAgain();
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (kPooled && size <= kLargestPooledBlock) return pool().release(block, size);
    ::operator delete(block, size);
}

}  // namespace pb
