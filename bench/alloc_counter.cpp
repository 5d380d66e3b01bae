// Every allocation call of the program counted: malloc and its family are defined here over glibc's
// own, so the game's operator new (which lands in malloc), the libraries' C allocations and the
// standard library's all pass through one counter.
#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<uint64_t> g_allocations{0};

void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

namespace pb::bench {
uint64_t allocationsSoFar() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace pb::bench

extern "C" {
void* malloc(size_t size) {
    counted();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    counted();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
