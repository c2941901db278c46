// A small seeded generator for test images (SplitMix64): the same seed gives
// the same image on every platform.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorcc::test {

class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint8_t byte() { return uint8_t(next() >> 56); }
  // Uniform in 0..n-1 (n > 0).
  uint32_t below(uint32_t n) { return uint32_t((next() >> 32) * n >> 32); }
  // Bytes drawn from the values that decide saturation and rounding edges.
  uint8_t extremeByte() {
    static constexpr uint8_t kValues[] = {0, 1, 2, 15, 16, 127, 128, 129, 234, 235, 240, 253, 254, 255};
    return kValues[below(sizeof(kValues))];
  }

 private:
  uint64_t s_;
};

// A seed of its own for each name (FNV-1a), so that every table entry gets
// different but repeatable images.
inline uint64_t seedOf(const char* name) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const char* c = name; *c; ++c) h = (h ^ uint8_t(*c)) * 0x100000001b3ull;
  return h;
}

inline void fillRandom(uint8_t* p, size_t n, uint64_t seed) {
  Rng rng(seed);
  for (size_t i = 0; i < n; ++i) p[i] = rng.byte();
}

}  // namespace zorcc::test
