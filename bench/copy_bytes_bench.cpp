// CopyBytes against the C library's memcpy, from 64 bytes to 64 MiB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/copy_bytes.h"
#include "frame/core_cache.h"

namespace {

constexpr int64_t kSizes[] = {64, 4 << 10, 1 << 20, 64 << 20};

// The core library's cache size, as the streaming decision would see it from
// a processor whose cache descriptors are listed.
uint64_t coreCacheSize() {
  int32_t size = 0;
  return zorcc::CoreMaxCacheSize(&size) == 0 ? uint64_t(size) : zorcc::kNoCacheSize;
}

// Both buffers start 16-byte aligned (as vector storage of this size does).
template <typename Copy>
void runCopy(benchmark::State& state, Copy copy) {
  const size_t n = size_t(state.range(0));
  std::vector<uint8_t> src(n, 0x5A), dst(n);
  for (auto _ : state) {
    copy(src.data(), dst.data(), n);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

void BM_CopyBytes(benchmark::State& state) {
  runCopy(state, [](const uint8_t* s, uint8_t* d, size_t n) { zorcc::CopyBytes(s, d, uint32_t(n)); });
}

// Streaming stores above half the core library's cache size.
void BM_CopyBytesStreaming(benchmark::State& state) {
  runCopy(state, [](const uint8_t* s, uint8_t* d, size_t n) {
    zorcc::CopyBytes(s, d, uint32_t(n), coreCacheSize);
  });
}

void BM_memcpy(benchmark::State& state) {
  runCopy(state, [](const uint8_t* s, uint8_t* d, size_t n) { std::memcpy(d, s, n); });
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : kSizes) b->Arg(n);
}

BENCHMARK(BM_CopyBytes)->Apply(sizes);
BENCHMARK(BM_CopyBytesStreaming)->Apply(sizes);
BENCHMARK(BM_memcpy)->Apply(sizes);

}  // namespace
