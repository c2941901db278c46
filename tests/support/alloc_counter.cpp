/*
 * Keeps one process-wide count that the replaced allocation functions raise before they hand a
 * request to the C library, so a failed request counts too. The increments are relaxed because
 * only the total matters. Where replacement is compiled out, the count stays at zero.
 */
#include "support/alloc_counter.h"

#include <atomic>
#include <cstddef>

#if defined(__linux__) && !defined(ZORCC_TEST_SANITIZED)
#define ZORCC_COUNT_ALLOCATIONS 1
#else
#define ZORCC_COUNT_ALLOCATIONS 0
#endif

namespace {
std::atomic<uint64_t> g_allocations{0};
}

namespace zorcc::test {
bool allocationCountingAvailable() { return ZORCC_COUNT_ALLOCATIONS != 0; }
uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace zorcc::test

#if ZORCC_COUNT_ALLOCATIONS
// The process's malloc family, counted and forwarded to the C library's own.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t m) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, m);
}
void* realloc(void* p, size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
void* memalign(size_t a, size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
// memalign raises the count, so adding one here would count the request twice. Failure comes back
// as the result, with *out left as it was.
int posix_memalign(void** out, size_t a, size_t n) {
  void* p = memalign(a, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif
