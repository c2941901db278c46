// The uniform noise generator (a linear congruential part added to a
// subtract-with-borrow part), the two noise tables the roles with noise fill
// in the scratch at the start of every call, and a pixel's noise index.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc::depth {

// The generator's own status for a record of the wrong kind (internal: no
// export returns it).
inline constexpr StatusCode StatusBadContext = -13;

inline constexpr int32_t kNoiseKind16s = 38;
inline constexpr int32_t kNoiseKind32f = 39;

// `UniformNoiseState`: 56 bytes, placed in the caller's scratch at 8-byte
// aligned offsets.
struct UniformNoiseState {
  int32_t kind;
  uint32_t seed;
  union {
    struct {
      int16_t low, high;
    } s16;
    struct {
      float low, high;
    } f32;
  } range;
  double mean;
  double spread;
  uint32_t lcg;
  uint32_t w1, w2, w3;  // the last three subtract-with-borrow words, w1 the newest
  int32_t borrow;       // 0 or -1
};
static_assert(sizeof(UniformNoiseState) == 56);

// The linear congruential map and its jump k steps ahead (k = 1..8):
// x -> x * kLcgJumpMul[k] + kLcgJumpAdd[k].
inline constexpr uint32_t kLcgMul = 69069u;
inline constexpr uint32_t kLcgAdd = 1013904243u;
struct LcgJump {
  uint32_t mul[9];
  uint32_t add[9];
};
constexpr LcgJump makeLcgJump() {
  LcgJump j{};
  j.mul[0] = 1;
  j.add[0] = 0;
  for (int k = 1; k <= 8; ++k) {
    j.mul[k] = j.mul[k - 1] * kLcgMul;
    j.add[k] = j.add[k - 1] * kLcgMul + kLcgAdd;
  }
  return j;
}
inline constexpr LcgJump kLcgJump = makeLcgJump();

StatusCode UniformNoiseStateSize(int32_t* pSize);
StatusCode UniformNoiseInit16s(UniformNoiseState* pState, int16_t low, int16_t high, uint32_t seed);
StatusCode UniformNoiseFill16s(int16_t* pDst, int32_t count, UniformNoiseState* pState);
StatusCode UniformNoiseInit32f(UniformNoiseState* pState, float low, float high, uint32_t seed);
StatusCode UniformNoiseFill32f(float* pDst, int32_t count, UniformNoiseState* pState);

// One raw value r of the sequence (advances the record); the fills map it
// to r * spread + mean.
int32_t uniformNoiseNext(UniformNoiseState& state);

// The range of the threshold table: around the half-step threshold for the
// error-diffusion roles, (50 -+ noise) percent of a step; a fraction of one
// step for the ordered-dither roles, -+ noise percent.
struct NoiseRange {
  float low;
  float high;
};
inline NoiseRange errorDiffusionNoiseRange(float step, uint32_t noise) {
  const float base = 0.01f * step;
  const int32_t amount = int32_t(noise);
  return {float(50 - amount) * base, float(50 + amount) * base};
}
inline NoiseRange orderedNoiseRange(uint32_t noise) {
  const int32_t amount = int32_t(noise);
  return {float(-amount) * 0.01f, float(amount) * 0.01f};
}

// Where a role with noise keeps its tables: fills the offset table (0..1024,
// seed 0) and then the threshold table (the range, seed 0) in the scratch
// from its aligned base.
struct NoiseTables {
  const float* thresholds;
  const uint16_t* offsets;
};
NoiseTables fillNoiseTables(uint8_t* alignedBase, NoiseRange range);

// The noise index of column x in a row whose row term is 2 y.
inline uint32_t noiseIndex(const uint16_t* offsets, uint32_t x, uint32_t rowTerm) {
  return (uint32_t(offsets[x & 1023u]) + rowTerm + x) & 1023u;
}

}  // namespace zorcc::depth
