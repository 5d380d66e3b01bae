// Writes into a block after giving it back to the pool: the address sanitizer build's suite runs it
// to show that the pool's free blocks are poisoned, as the heap's freed memory is.
#include <cstring>

#include "engine/core/block_pool.h"

int main() {
    void* block = pb::BlockPool::allocate(48);
    pb::BlockPool::release(block, 48);
    std::memset(block, 0, 48);
    return 0;
}
