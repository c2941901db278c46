// Per-sample models of the ReduceBits roles, written from the description
// of each method (not from the library's forms): single-precision
// arithmetic in the order described, conversions truncating toward zero.
#pragma once

#include <cmath>
#include <cstdint>

#include "depth/reduce_bits_harness.h"

namespace zorcc::test::depth {

inline float working(Kind src, double sample) { return float(src == Kind::S16 ? sample + 32768.0 : sample); }
inline float fullScaleOf(Kind src) { return src == Kind::U8 ? 255.0f : src == Kind::F32 ? 1.0f : 65535.0f; }
inline float reciprocalOf(Kind src) { return src == Kind::U8 ? 0.003921569f : 1.5259022e-5f; }

// Clamped to the destination range, then moved to a signed destination.
inline int32_t toDestination(Kind dst, int64_t code) {
  const int64_t top = dst == Kind::U8 ? 255 : 65535;
  const int64_t c = code < 0 ? 0 : code > top ? top : code;
  return int32_t(dst == Kind::S16 ? c - 32768 : c);
}

// The undithered role: x = s c (or the float sample), k = trunc(n x),
// q = k r, one more r when x - q > h, code trunc(q D). Float samples beyond
// the arithmetic's reach (NaN, infinities, |x| of 2 and more) take the end
// codes their sign points to; NaN the minimum.
inline int32_t undithered(const PairInfo& p, double sample, int32_t n) {
  float x;
  if (p.src == Kind::F32) {
    const float v = float(sample);
    if (std::isnan(v) || v <= -1.0f) return destMin(p.dst);
    if (v >= 2.0f) return destMax(p.dst);
    x = v;
  } else {
    x = working(p.src, sample) * reciprocalOf(p.src);
  }
  const float fn = float(n);
  const float r = 1.0f / fn;
  const float h = r * 0.5f;
  const float nx = fn * x;
  const int64_t k = int64_t(nx);
  float q = float(k) * r;
  const float d = x - q;
  if (d > h) q = q + r;
  const float scaled = q * (p.dst == Kind::U8 ? 255.0f : 65535.0f);
  return toDestination(p.dst, int64_t(scaled));
}

inline void unditheredImage(const ReduceExport& e, const Image& src, Image& dst, int32_t n) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      for (int c = 0; c < converted(e.layout); ++c) dst.at(x, y, c) = undithered(e.pair, src.at(x, y, c), n);
}

}  // namespace zorcc::test::depth
