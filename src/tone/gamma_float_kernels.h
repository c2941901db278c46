// The engines of the float gamma corrections: samples normalised from the
// caller's range [vMin, vMax] to the unit range, taken through the BT.709
// transfer (forward f, inverse g), and scaled back, without clamping.
//
// The arithmetic forms are written once here, scalar, in the precision and
// order each export uses: single-precision normalisation (k = 1 / range in
// single precision) or double (K = 1 / range in double). The powers come
// from PowFloat one sample at a time, or from PowVector32f over a block of
// up to 384 normalised samples gathered in a scratch array on the stack.
#pragma once

#include <cstdint>

#include "frame/rows.h"
#include "tone/gamma_float_rows.h"
#include "tone/pow_float.h"
#include "tone/pow_vector.h"
#include "tone/tone_rows.h"

namespace zorcc::gamma_float {

// Constants of the forward transfer.
inline constexpr float kFwdThreshold = 0.018f;       // 0.0179999992
inline constexpr double kFwdThresholdWide = 0.018f;  // 0.017999999225139618
inline constexpr float kFwdExponent = 0.45f;         // 0.449999988
inline constexpr float kFwdGain = 1.099f;            // 1.09899998
inline constexpr float kFwdOffset = -0.099f;         // -0.0989999995
inline constexpr float kFwdSlope = 4.5f;

// Constants of the inverse transfer.
inline constexpr float kInvGain = 0.909918129f;     // 1 / 1.099
inline constexpr float kInvOffset = 0.0900818929f;  // 0.099 / 1.099
inline constexpr float kInvSlope = 0.222222224f;    // 1 / 4.5
inline constexpr float kInvThreshold = 0.0812f;     // 0.0812000036
inline constexpr float kInvExponent = 2.22222233f;  // 1 / 0.45
inline constexpr double kInvGainWide = 0.9099181294441223;
inline constexpr double kInvOffsetWide = 0.09008189432684999;
inline constexpr double kInvThresholdWide = 0.0812000036239624;

// Samples in blocks of this many pixels (three color samples each).
inline constexpr int64_t kBlockPixels = 128;
inline constexpr int64_t kBlockSamples = 3 * kBlockPixels;

using tone::sampleAt;
using tone::storeSample;

// The caller's range, checked to be positive.
struct Range {
  float vMin, range;
};

// ---------------------------------------------------------------------------
// Forward forms

// The power branch from the power P = xn^0.45: ((P 1.099 - 0.099) range) + vMin.
inline float fwdPower(float p, const Range& r) {
  float y = p * kFwdGain;
  y = y + kFwdOffset;
  y = y * r.range;
  return y + r.vMin;
}
inline float fwdLinear(float d, const Range& r) { return d * kFwdSlope + r.vMin; }

// Single-precision normalisation: xn = (x - vMin) k.
struct FwdSingle {
  Range r;
  float k;
  explicit FwdSingle(Range range) : r(range), k(1.0f / range.range) {}
  float normalised(float x) const { return (x - r.vMin) * k; }
  bool powerBranch(float x) const { return normalised(x) >= kFwdThreshold; }
  // The whole sample with PowFloat, called only on the power branch.
  float sample(float x) const {
    const float xn = normalised(x);
    if (xn >= kFwdThreshold) return fwdPower(PowFloat(xn, kFwdExponent), r);
    return fwdLinear(x - r.vMin, r);
  }
};

// Double-precision normalisation: t = (x - vMin) K in double, xn = t
// rounded to single, the branch chosen on t.
struct FwdDouble {
  Range r;
  double k;
  explicit FwdDouble(Range range) : r(range), k(1.0 / double(range.range)) {}
  double t(float x) const { return double(x - r.vMin) * k; }
  float normalised(float x) const { return float(t(x)); }
  bool powerBranch(float x) const { return t(x) >= kFwdThresholdWide; }
};

// One sample from the power of its block, P = xn^0.45.
template <class Norm>
inline float fwdFromPower(const Norm& n, float x, float p) {
  return n.powerBranch(x) ? fwdPower(p, n.r) : fwdLinear(x - n.r.vMin, n.r);
}

// ---------------------------------------------------------------------------
// Inverse forms

// Single-precision normalisation: u = d a + 0.0900818929 with a =
// 0.909918129 k, and t = d k.
struct InvSingle {
  Range r;
  float k, a;
  explicit InvSingle(Range range) : r(range), k(1.0f / range.range), a(kInvGain * k) {}
  float u(float d) const { return d * a + kInvOffset; }
  bool powerBranch(float d) const { return d * k >= kInvThreshold; }
};

// Double-precision normalisation: u = d A + 0.09008189432684999 in double,
// rounded to single, and t = d K in double.
struct InvDouble {
  Range r;
  double k, a;
  explicit InvDouble(Range range) : r(range), k(1.0 / double(range.range)), a(kInvGainWide * k) {}
  float u(float d) const { return float(double(d) * a + kInvOffsetWide); }
  bool powerBranch(float d) const { return double(d) * k >= kInvThresholdWide; }
};

// r of a sample from its d and the power P = u^2.22222233: P range on the
// power branch, d 0.222222224 on the linear one.
template <class Norm>
inline float invScaled(const Norm& n, float d, float p) {
  return n.powerBranch(d) ? p * n.r.range : d * kInvSlope;
}

// ---------------------------------------------------------------------------
// Rows

// Forward, one sample at a time in ascending order with PowFloat.
inline void fwdRowScalar(const float* s, float* d, int64_t n, const FwdSingle& f) {
  for (int64_t i = 0; i < n; ++i) storeSample(d, i, f.sample(sampleAt(s, i)));
}

// Four-channel rows in blocks of 128 pixels: the block's normalised color
// samples (pixel by pixel in channel order) into the scratch array, one
// power call on it in place, then every color sample read again from the
// source and its result stored. Channel 3 is neither read nor written.
template <class Fill, class Result>
inline void blocksAC4(const float* s, float* d, int64_t width, float exponent, Fill fill, Result result) {
  float scratch[kBlockSamples];
  for (int64_t p0 = 0; p0 < width; p0 += kBlockPixels) {
    const int64_t pixels = width - p0 < kBlockPixels ? width - p0 : kBlockPixels;
    const float* sb = s + 4 * p0;
    float* db = d + 4 * p0;
    for (int64_t p = 0; p < pixels; ++p)
      for (int c = 0; c < 3; ++c) scratch[3 * p + c] = fill(sampleAt(sb, 4 * p + c));
    PowVector32f(scratch, exponent, scratch, int32_t(3 * pixels));
    for (int64_t p = 0; p < pixels; ++p)
      for (int c = 0; c < 3; ++c) storeSample(db, 4 * p + c, result(sampleAt(sb, 4 * p + c), scratch[3 * p + c]));
  }
}

template <class Norm>
inline void fwdRowAC4(const float* s, float* d, int64_t width, const Norm& n) {
  blocksAC4(
      s, d, width, kFwdExponent, [&](float x) { return n.normalised(x); },
      [&](float x, float p) { return fwdFromPower(n, x, p); });
}

template <class Norm>
inline void invRowAC4(const float* s, float* d, int64_t width, const Norm& n) {
  blocksAC4(
      s, d, width, kInvExponent, [&](float x) { return n.u(x - n.r.vMin); },
      [&](float x, float p) {
        const float dx = x - n.r.vMin;
        return invScaled(n, dx, p) + n.r.vMin;
      });
}

// Inverse in three passes over a row of n samples: d = x - vMin into the
// destination; blocks of 384 samples through the scratch array, each
// sample replaced by r from its stored d; then vMin added. With vMin zero
// both offset passes are copies, so a -0 sample stays -0.
template <class Norm>
inline void invRowThreePass(const float* s, float* d, int64_t n, const Norm& norm) {
  SubConstRow32f(s, norm.r.vMin, d, n);
  float scratch[kBlockSamples];
  for (int64_t i0 = 0; i0 < n; i0 += kBlockSamples) {
    const int64_t count = n - i0 < kBlockSamples ? n - i0 : kBlockSamples;
    float* db = d + i0;
    for (int64_t i = 0; i < count; ++i) scratch[i] = norm.u(sampleAt(db, i));
    PowVector32f(scratch, kInvExponent, scratch, int32_t(count));
    for (int64_t i = 0; i < count; ++i) storeSample(db, i, invScaled(norm, sampleAt(db, i), scratch[i]));
  }
  AddConstRow32f(d, norm.r.vMin, d, n);
}

// ---------------------------------------------------------------------------
// Images

enum class Direction : uint8_t { Fwd, Inv };
enum class Layout : uint8_t { C3, AC4, P3 };
enum class Precision : uint8_t { Single, Double };

// What varies between the exports: direction, layout and the precision of
// the normalisation.
struct FloatKernel {
  Direction direction;
  Layout layout;
  Precision precision;
};

// One plane (or the pixel-order image) of `width` pixels a row; rows advance
// by their byte steps, top to bottom.
template <FloatKernel K>
void convertPlane(const float* pSrc, int64_t srcStep, float* pDst, int64_t dstStep, int64_t width, int64_t height,
                  Range range) {
  const int64_t n = K.layout == Layout::C3 ? 3 * width : width;
  for (int64_t y = 0; y < height; ++y) {
    const float* s = rowAt(pSrc, srcStep, y);
    float* d = rowAt(pDst, dstStep, y);
    if constexpr (K.direction == Direction::Fwd) {
      if constexpr (K.layout == Layout::AC4 && K.precision == Precision::Double) {
        fwdRowAC4(s, d, width, FwdDouble(range));
      } else if constexpr (K.layout == Layout::AC4) {
        fwdRowAC4(s, d, width, FwdSingle(range));
      } else {
        static_assert(K.precision == Precision::Single);
        fwdRowScalar(s, d, n, FwdSingle(range));
      }
    } else {
      if constexpr (K.layout == Layout::AC4) {
        static_assert(K.precision == Precision::Double);
        invRowAC4(s, d, width, InvDouble(range));
      } else if constexpr (K.precision == Precision::Double) {
        invRowThreePass(s, d, n, InvDouble(range));
      } else {
        invRowThreePass(s, d, n, InvSingle(range));
      }
    }
  }
}

}  // namespace zorcc::gamma_float
