// The uniform noise generator and the noise tables of the ReduceBits roles
// with noise.
#include "depth/noise.h"

#include <cmath>

#include "depth/scratch.h"

namespace zorcc::depth {
namespace {

// Produces repeatable pseudo-random values spread evenly between two bounds, and fills the two
// tables that noisy dithering reads. An init call seeds the record and stores the bounds as a mean
// and a spread; each fill then advances that record once per value, so a second fill continues the
// sequence instead of restarting it. A fill accepts only a record whose kind matches its own init.
constexpr double kTwoToMinus32 = 2.3283064365386963e-10;

void initCommon(UniformNoiseState& s, int32_t kind, uint32_t seed) {
  s.kind = kind;
  s.seed = seed;
  s.lcg = 1131199209u;
  s.w1 = seed;
  s.w2 = seed * kLcgMul + kLcgAdd;
  s.w3 = s.w2 * kLcgMul + kLcgAdd;  // seed * 475559465 + 924302730
  s.borrow = -1;
}

// One subtract-with-borrow step: the new word t (w1 after the step).
inline uint32_t swbStep(UniformNoiseState& s) {
  // The sign bit of t decides the borrow. Seed 0 starts with w2 = 1013904243 and w3 = 924302730,
  // so the first t is 89601512 and the borrow clears.
  uint32_t t = s.w2 - s.w3 + uint32_t(s.borrow);
  if (int32_t(t) < 0) {
    s.borrow = -1;
    t -= 18u;
  } else {
    s.borrow = 0;
  }
  s.w3 = s.w2;
  s.w2 = s.w1;
  s.w1 = t;
  return t;
}

// r spans -2^31..2^31 - 1 and spread is (high - low) / 2^32, so the result starts at low and stops
// just short of high.
inline double scaled(const UniformNoiseState& s, int32_t r) { return double(r) * s.spread + s.mean; }

// Nearest integer, ties to even, whatever the rounding mode.
inline int32_t roundHalfEven(double v) {
  const double f = std::floor(v);
  const double d = v - f;
  int32_t i = int32_t(f);
  // 2.5 stays 2, 3.5 becomes 4, and -0.5 (floor -1, odd) becomes 0.
  if (d > 0.5 || (d == 0.5 && (i & 1) != 0)) ++i;
  return i;
}

StatusCode fillChecks(const void* dst, int32_t count, const UniformNoiseState* state, int32_t kind) {
  // The null test comes first because the kind is read through state.
  if (dst == nullptr || state == nullptr) return StatusNullPointer;
  if (count < 1) return StatusBadSize;
  if (state->kind != kind) return StatusBadContext;
  return StatusOk;
}

}  // namespace

int32_t uniformNoiseNext(UniformNoiseState& s) {
  s.lcg = s.lcg * kLcgMul + kLcgAdd;
  return int32_t(swbStep(s) + s.lcg);
}

StatusCode UniformNoiseStateSize(int32_t* pSize) {
  if (pSize == nullptr) return StatusNullPointer;
  *pSize = int32_t(sizeof(UniformNoiseState));
  return StatusOk;
}

StatusCode UniformNoiseInit16s(UniformNoiseState* pState, int16_t low, int16_t high, uint32_t seed) {
  if (pState == nullptr) return StatusNullPointer;
  initCommon(*pState, kNoiseKind16s, seed);
  pState->range.s16.low = low;
  pState->range.s16.high = high;
  pState->mean = double(int32_t(low) + int32_t(high)) * 0.5;
  pState->spread = double(int32_t(high) - int32_t(low)) * kTwoToMinus32;
  return StatusOk;
}

StatusCode UniformNoiseInit32f(UniformNoiseState* pState, float low, float high, uint32_t seed) {
  if (pState == nullptr) return StatusNullPointer;
  initCommon(*pState, kNoiseKind32f, seed);
  pState->range.f32.low = low;
  pState->range.f32.high = high;
  // Sum and difference are rounded to float before widening; computing them in double could change
  // the values.
  pState->mean = double(low + high) * 0.5;
  pState->spread = double(high - low) * kTwoToMinus32;
  return StatusOk;
}

StatusCode UniformNoiseFill16s(int16_t* pDst, int32_t count, UniformNoiseState* pState) {
  if (const StatusCode st = fillChecks(pDst, count, pState, kNoiseKind16s); st != StatusOk) return st;
  // Rounding can reach high itself, so offsets drawn from 0..1024 include 1024.
  for (int32_t i = 0; i < count; ++i) pDst[i] = int16_t(roundHalfEven(scaled(*pState, uniformNoiseNext(*pState))));
  return StatusOk;
}

// Eight values at a time: the congruential part jumps from one base to the
// next eight states at once, the subtract-with-borrow steps follow one by
// one; the values are those of the step-by-step recurrence.
StatusCode UniformNoiseFill32f(float* pDst, int32_t count, UniformNoiseState* pState) {
  if (const StatusCode st = fillChecks(pDst, count, pState, kNoiseKind32f); st != StatusOk) return st;
  UniformNoiseState& s = *pState;
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint32_t lcg[8];
    // Entry k + 1 of the jump gives the state k + 1 steps after the base, which stays fixed for
    // the block.
    for (int k = 0; k < 8; ++k) lcg[k] = s.lcg * kLcgJump.mul[k + 1] + kLcgJump.add[k + 1];
    for (int k = 0; k < 8; ++k) pDst[i + k] = float(scaled(s, int32_t(swbStep(s) + lcg[k])));
    // The eighth state becomes the next base, and the one the tail loop continues from.
    s.lcg = lcg[7];
  }
  for (; i < count; ++i) pDst[i] = float(scaled(s, uniformNoiseNext(s)));
  return StatusOk;
}

NoiseTables fillNoiseTables(uint8_t* base, NoiseRange range) {
  auto* thresholds = reinterpret_cast<float*>(base + kThresholdTableOffset);
  auto* offsets = reinterpret_cast<uint16_t*>(base + kOffsetTableOffset);
  auto* offsetState = reinterpret_cast<UniformNoiseState*>(base + kOffsetStateOffset);
  auto* thresholdState = reinterpret_cast<UniformNoiseState*>(base + kThresholdStateOffset);
  UniformNoiseInit16s(offsetState, 0, 1024, 0);
  // Values 0..1024 are never negative, so they read the same through the unsigned pointer.
  UniformNoiseFill16s(reinterpret_cast<int16_t*>(offsets), kNoiseTableEntries, offsetState);
  UniformNoiseInit32f(thresholdState, range.low, range.high, 0);
  UniformNoiseFill32f(thresholds, kNoiseTableEntries, thresholdState);
  return {thresholds, offsets};
}

}  // namespace zorcc::depth
