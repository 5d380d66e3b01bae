#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>

namespace pb {

namespace {

// Under the address sanitizer the pool's free blocks are poisoned, as the heap's are: a block may
// be touched only between its allocation and its release, and only as far as the size asked for.
#if defined(__SANITIZE_ADDRESS__)
#define PB_POISON_FREE_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PB_POISON_FREE_BLOCKS 1
#endif
#endif

#if defined(PB_POISON_FREE_BLOCKS)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define PB_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define PB_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define PB_POISON(block, size) ((void)(block), (void)(size))
#define PB_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

// Blocks above this size (a rare, very large component) go to the heap; everything a game object is
// made of is far smaller.
constexpr std::size_t kLargestPooledBlock = 4096;
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestPooledBlock / kGrain;
// A class that runs dry takes this much more from the heap at once, and never gives it back.
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// The link of a free block lies in its own poisoned bytes: only the pool opens them, for as long
// as it reads or writes the link.
FreeBlock* nextOf(FreeBlock* block) {
    PB_UNPOISON(block, sizeof(FreeBlock));
    FreeBlock* next = block->next;
    PB_POISON(block, sizeof(FreeBlock));
    return next;
}
void link(FreeBlock* block, FreeBlock* next) {
    PB_UNPOISON(block, sizeof(FreeBlock));
    block->next = next;
    PB_POISON(block, sizeof(FreeBlock));
}

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGrain;
}
std::size_t blockSizeOf(std::size_t index) {
    return (index + 1) * kGrain;
}

// How many blocks of a class move between a thread and the shared pool at once, and how many a
// thread may hold before it gives a batch back.
constexpr uint32_t kBatch = 32;
constexpr uint32_t kMostHeld = 2 * kBatch;

// Free blocks of each size class a thread holds for itself, chained through their first bytes:
// taking and giving back a block is then a few instructions without the lock, which even taken
// uncontended costs an atomic exchange on every block.
struct ThreadBlocks {
    std::array<FreeBlock*, kClasses> head{};
    std::array<uint32_t, kClasses> count{};
    ~ThreadBlocks();
};

// The free blocks no thread holds, with what was taken from the heap per class, behind a lock that
// is taken once a batch.
class Pool {
public:
    // Hands `mine` up to a batch of blocks of the class, from the heap when there are none. The
    // batch keeps its order, which for fresh blocks is their order in memory: objects made one
    // after another then lie one after another, as a walk over them in that order wants.
    void lend(std::size_t index, ThreadBlocks& mine) {
        std::lock_guard lock(lock_);
        if (!free_[index]) refill(index, std::max<std::size_t>(kBatch, kChunkBytes / blockSizeOf(index)));
        const uint32_t moved = moveChain(free_[index], mine.head[index], kBatch);
        freeCount_[index] -= moved;
        mine.count[index] += moved;
    }
    // Takes back all but `keep` of the blocks of the class `mine` holds.
    void takeBack(std::size_t index, ThreadBlocks& mine, uint32_t keep) {
        if (mine.count[index] <= keep) return;
        std::lock_guard lock(lock_);
        const uint32_t moved = moveChain(mine.head[index], free_[index], mine.count[index] - keep);
        mine.count[index] -= moved;
        freeCount_[index] += moved;
    }
    // A block given back by a thread that no longer holds blocks of its own (its end has begun).
    void release(void* block, std::size_t index) {
        std::lock_guard lock(lock_);
        auto* freed = static_cast<FreeBlock*>(block);
        link(freed, free_[index]);
        free_[index] = freed;
        ++freeCount_[index];
    }
    void* take(std::size_t index) {
        std::lock_guard lock(lock_);
        if (!free_[index]) refill(index, kChunkBytes / blockSizeOf(index));
        FreeBlock* block = free_[index];
        free_[index] = nextOf(block);
        --freeCount_[index];
        return block;
    }
    // Blocks other threads hold count as in use: at most a couple of batches each.
    void keepRoomForAsManyAgain(const ThreadBlocks& mine) {
        std::lock_guard lock(lock_);
        for (std::size_t index = 0; index < kClasses; ++index) {
            const std::size_t free = freeCount_[index] + mine.count[index];
            const std::size_t inUse = made_[index] - free;
            if (free < inUse) refill(index, inUse - free);
        }
    }

private:
    // Moves up to `most` blocks from the front of the chain `from` to the front of `to`, in the
    // order they had; returns how many moved.
    static uint32_t moveChain(FreeBlock*& from, FreeBlock*& to, uint32_t most) {
        if (!from || most == 0) return 0;
        FreeBlock* first = from;
        FreeBlock* last = first;
        uint32_t moved = 1;
        for (FreeBlock* next = nextOf(last); moved < most && next; next = nextOf(last)) {
            last = next;
            ++moved;
        }
        from = nextOf(last);
        link(last, to);
        to = first;
        return moved;
    }
    void refill(std::size_t index, std::size_t wanted) {
        const std::size_t blockSize = blockSizeOf(index);
        const std::size_t count = std::max(wanted, std::size_t(8));
        auto* chunk = static_cast<unsigned char*>(::operator new(count* blockSize));
#if defined(PB_POISON_FREE_BLOCKS)
        // Its links lie in poisoned bytes, which the leak check does not read: the chunk is kept
        // on purpose, for the life of the process.
        __lsan_ignore_object(chunk);
#endif
        PB_POISON(chunk, count * blockSize);
        FreeBlock*& head = free_[index];
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
            link(block, head);
            head = block;
        }
        made_[index] += count;
        freeCount_[index] += count;
    }

    std::mutex lock_;
    std::array<FreeBlock*, kClasses> free_{};
    std::array<std::size_t, kClasses> made_{}, freeCount_{};
};

Pool& pool() {
    // Never destroyed: objects in statics may still be freed while the process shuts down.
    static auto* instance = new Pool;
    return *instance;
}

// Set once a thread's own blocks have gone back: what it frees after that (statics at exit) goes
// straight to the shared pool.
thread_local bool threadBlocksGone = false;
thread_local ThreadBlocks threadBlocks;

ThreadBlocks::~ThreadBlocks() {
    for (std::size_t index = 0; index < kClasses; ++index)
        if (count[index] > 0) pool().takeBack(index, *this, 0);
    threadBlocksGone = true;
}

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    if (size > kLargestPooledBlock) return ::operator new(size);
    const std::size_t index = classOf(size);
    FreeBlock* block;
    if (threadBlocksGone) {
        block = static_cast<FreeBlock*>(pool().take(index));
    } else {
        ThreadBlocks& mine = threadBlocks;
        if (!mine.head[index]) pool().lend(index, mine);
        block = mine.head[index];
        mine.head[index] = nextOf(block);
        --mine.count[index];
    }
    PB_UNPOISON(block, size);
    return block;
}

void BlockPool::keepRoomForAsManyAgain() {
    pool().keepRoomForAsManyAgain(threadBlocks);
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooledBlock) return ::operator delete(block, size);
    const std::size_t index = classOf(size);
    PB_POISON(block, blockSizeOf(index));
    if (threadBlocksGone) return pool().release(block, index);
    ThreadBlocks& mine = threadBlocks;
    auto* freed = static_cast<FreeBlock*>(block);
    link(freed, mine.head[index]);
    mine.head[index] = freed;
    if (++mine.count[index] > kMostHeld) pool().takeBack(index, mine, kBatch);
}

}  // namespace pb
