// The memory of objects and components: blocks of every size a component may have, handed out from
// several threads at once, each whole and never handed to two holders.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/block_pool.h"

namespace pb {
namespace {

struct Held {
    unsigned char* block;
    std::size_t size;
};

// Fills each block with its own mark, so that two holders of one block would overwrite each other.
void mark(const Held& h, unsigned char value) {
    std::memset(h.block, value, h.size);
}
bool marked(const Held& h, unsigned char value) {
    for (std::size_t i = 0; i < h.size; ++i)
        if (h.block[i] != value) return false;
    return true;
}

TEST(BlockPool, BlocksOfEverySizeAreAlignedWholeAndApart) {
    std::vector<Held> held;
    for (std::size_t size : {1u, 8u, 16u, 17u, 100u, 160u, 4095u, 4096u, 4097u, 10000u})
        for (int copy = 0; copy < 40; ++copy)
            held.push_back({static_cast<unsigned char*>(BlockPool::allocate(size)), size});
    std::set<unsigned char*> distinct;
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(held[i].block) % alignof(std::max_align_t), 0u);
        distinct.insert(held[i].block);
        mark(held[i], static_cast<unsigned char>(i));
    }
    EXPECT_EQ(distinct.size(), held.size());
    for (size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(marked(held[i], static_cast<unsigned char>(i))) << i;
    for (const Held& h : held) BlockPool::release(h.block, h.size);
    BlockPool::release(nullptr, 16);
}

TEST(BlockPool, ThreadsTakingAndGivingBackAtOnceNeverShareABlock) {
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::vector<int> faults(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &faults] {
            const auto own = static_cast<unsigned char>(t + 1);
            std::vector<Held> held;
            for (int round = 0; round < 2000; ++round) {
                const std::size_t size = 16 + std::size_t((round * 7 + t) % 12) * 24;
                held.push_back({static_cast<unsigned char*>(BlockPool::allocate(size)), size});
                mark(held.back(), own);
                if (held.size() > 32) {
                    for (const Held& h : held) {
                        faults[size_t(t)] += !marked(h, own);
                        BlockPool::release(h.block, h.size);
                    }
                    held.clear();
                }
            }
            for (const Held& h : held) {
                faults[size_t(t)] += !marked(h, own);
                BlockPool::release(h.block, h.size);
            }
        });
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(faults[size_t(t)], 0) << "thread " << t;
}

// A scene loads on a thread of its own and is freed on the main one; a thread that ends gives
// back the blocks it kept for itself.
TEST(BlockPool, BlocksTakenOnOneThreadAreGivenBackAndTakenAgainOnAnother) {
    constexpr std::size_t kSize = 48;
    std::vector<Held> loaded;
    std::thread loader([&loaded] {
        for (int i = 0; i < 100; ++i) {
            loaded.push_back({static_cast<unsigned char*>(BlockPool::allocate(kSize)), kSize});
            mark(loaded.back(), 7);
        }
    });
    loader.join();
    for (const Held& h : loaded) {
        EXPECT_TRUE(marked(h, 7));
        BlockPool::release(h.block, h.size);
    }
    std::vector<Held> again;
    std::set<unsigned char*> distinct;
    for (int i = 0; i < 300; ++i) {
        again.push_back({static_cast<unsigned char*>(BlockPool::allocate(kSize)), kSize});
        distinct.insert(again.back().block);
        mark(again.back(), static_cast<unsigned char>(i));
    }
    EXPECT_EQ(distinct.size(), again.size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(marked(again[i], static_cast<unsigned char>(i))) << i;
    for (const Held& h : again) BlockPool::release(h.block, h.size);
}

}  // namespace
}  // namespace pb
