// A per-pixel model of the PhotoYCC exports, written from the definition of
// each form (not from the library's code): which form a pixel takes is the
// caller's choice (Path), the arithmetic is spelled out here once more with
// explicit floor divisions, single-precision steps in the order the forms
// give them, and the processor's own float-to-integer conversion where a
// form rounds to nearest in the current rounding mode. A double-precision
// reference of the published model serves as a sanity check.
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace zorcc::test::ycc {

template <typename T>
using Tri = std::array<T, 3>;

enum class Path { Block, Tail };

// floor(a / b) for b > 0.
constexpr int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The conversion of the processor in the current rounding mode, and the
// truncating one (every value truncated here is within the int32 range).
inline int32_t rne(float v) { return _mm_cvtss_si32(_mm_set_ss(v)); }
inline int32_t truncate(float v) { return int32_t(v); }

inline int32_t clampTo(int64_t v, int64_t lo, int64_t hi) { return int32_t(v < lo ? lo : v > hi ? hi : v); }

// 16-bit codes in the unsigned domain: 16s samples shifted by 32768.
template <typename T>
int32_t unsignedCode(T v) {
  return std::is_same_v<T, int16_t> ? int32_t(v) + 32768 : int32_t(v);
}
template <typename T>
T fromUnsignedCode(int32_t v) {
  const int32_t c = clampTo(v, 0, 65535);
  return std::is_same_v<T, int16_t> ? T(c - 32768) : T(c);
}

// ---------------------------------------------------------------------------
// RGB to PhotoYCC
// ---------------------------------------------------------------------------

inline Tri<uint8_t> forward8u(const Tri<uint8_t>& in, Path path) {
  const int64_t r = in[0], g = in[1], b = in[2];
  int64_t y, c1, c2;
  if (path == Path::Block) {
    const int64_t l6 = floorDiv(4898 * r, 256) + floorDiv(9617 * g, 256) + floorDiv(1867 * b, 256);
    y = floorDiv(floorDiv(l6 * 2921, 65536), 4);
    c1 = floorDiv(floorDiv((64 * b - l6) * 1789, 65536) + 624, 4);
    c2 = floorDiv(floorDiv((64 * r - l6) * 2178, 65536) + 548, 4);
  } else {
    const int64_t l14 = 4898 * r + 9617 * g + 1867 * b;
    y = floorDiv(floorDiv(l14, 1024) * 2921, 65536);
    c1 = floorDiv(floorDiv(16384 * b - l14, 1024) * 1789, 65536) + 156;
    c2 = floorDiv(floorDiv(16384 * r - l14, 1024) * 2178, 65536) + 137;
  }
  return {uint8_t(y), uint8_t(c1), uint8_t(c2)};
}

// 16u and 16s: the block form on the unsigned codes (16s: then minus 32768
// with saturation); the tails differ between the two types.
template <typename T>
Tri<T> forward16(const Tri<T>& in, Path path) {
  const float r = float(unsignedCode(in[0])), g = float(unsignedCode(in[1])), b = float(unsignedCode(in[2]));
  int32_t y, c1, c2;
  if (path == Path::Block) {
    const float l = (0.587f * g + 0.299f * r) + 0.114f * b;
    y = rne(0.7132668f * l);
    c1 = rne(0.4368627f * (b - l) + 40092.0f);
    c2 = rne(0.5319216f * (r - l) + 35209.0f);
  } else if (std::is_same_v<T, uint16_t>) {
    y = truncate((0.213267f * r + 0.49999f) + (0.0813124f * b + 0.418688f * g));
    c1 = truncate((-0.130621f * r + 40092.5f) + (0.387058f * b - 0.256437f * g));
    c2 = truncate((0.372876f * r + 35209.5f) + (-0.0606389f * b - 0.312237f * g));
  } else {
    const float l = (0.299f * r + 0.587f * g) + 0.114f * b;
    y = truncate(0.7132668f * l + 0.49999f);
    c1 = truncate(0.4368627f * (b - l) + 40092.5f);
    c2 = truncate(0.5319216f * (r - l) + 35209.5f);
  }
  return {fromUnsignedCode<T>(y), fromUnsignedCode<T>(c1), fromUnsignedCode<T>(c2)};
}

inline Tri<float> forward32f(const Tri<float>& in) {
  const float r = in[0], g = in[1], b = in[2];
  const float l = (0.299f * r + 0.587f * g) + 0.114f * b;
  return {0.7132668f * l, 0.4368627f * (b - l) + 0.6117647f, 0.53192f * (r - l) + 0.5372549f};
}

template <typename T>
Tri<T> rgbToYcc(const Tri<T>& in, Path path) {
  if constexpr (std::is_same_v<T, uint8_t>) return forward8u(in, path);
  else if constexpr (std::is_same_v<T, float>) return forward32f(in);
  else return forward16<T>(in, path);
}

// ---------------------------------------------------------------------------
// PhotoYCC to RGB
// ---------------------------------------------------------------------------

inline Tri<uint8_t> inverse8u(const Tri<uint8_t>& in, Path path) {
  const int64_t y = in[0], c1 = in[1], c2 = in[2];
  int64_t r, g, b;
  if (path == Path::Block) {
    const int64_t ys = floorDiv(5563 * y, 256);
    const int64_t d1 = floorDiv(128 * (c1 - 156) * 18168, 65536);
    const int64_t d2 = floorDiv(128 * (c2 - 137) * 14921, 65536);
    r = floorDiv(ys + d2, 16);
    b = floorDiv(ys + d1, 16);
    g = floorDiv(floorDiv(ys, 2) + floorDiv(d1 * -6357, 65536) + floorDiv(d2 * -16679, 65536), 8);
  } else {
    r = floorDiv(5564 * y + 7460 * c2 - 1022020, 4096);
    b = floorDiv(5564 * y + 9084 * c1 - 1417104, 4096);
    g = floorDiv(89024 * y + floorDiv(7460 * c2 - 1022020, 256) * -2084 + floorDiv(9084 * c1 - 1417104, 256) * -794,
                 65536);
  }
  return {uint8_t(clampTo(r, 0, 255)), uint8_t(clampTo(g, 0, 255)), uint8_t(clampTo(b, 0, 255))};
}

template <typename T>
Tri<T> inverse16(const Tri<T>& in, Path path) {
  const int32_t y = unsignedCode(in[0]), d1 = unsignedCode(in[1]) - 40092, d2 = unsignedCode(in[2]) - 35209;
  int32_t r, g, b;
  if (std::is_same_v<T, int16_t>) {
    // 16s: one truncating form everywhere (codes C1 - 7324 and C2 - 2441).
    const float l = 1.3584f * float(y), e1 = 2.2179f * float(d1), e2 = 1.8215f * float(d2);
    r = truncate(l + e2);
    g = truncate((l - 0.194f * e1) - 0.509f * e2);
    b = truncate(l + e1);
  } else if (path == Path::Block) {
    const float l = 1.3584f * float(y), e1 = 2.2179f * float(d1), e2 = 1.8215f * float(d2);
    r = rne(l + e2);
    g = rne((l - 0.194f * e1) - 0.509f * e2);
    b = rne(l + e1);
  } else {
    const float l = 1.3584f * float(y) + 0.49999f;
    r = truncate(l + 1.8215f * float(d2));
    g = truncate((l - 0.4302726f * float(d1)) - 0.92714345f * float(d2));
    b = truncate(l + 2.2179f * float(d1));
  }
  return {fromUnsignedCode<T>(r), fromUnsignedCode<T>(g), fromUnsignedCode<T>(b)};
}

// Below 0 gives 0, above 1 gives 1, anything else (NaN too) passes.
inline float clampUnit(float v) {
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

inline Tri<float> inverse32f(const Tri<float>& in) {
  const float e2 = 1.8215f * in[2] - 0.9786098f, e1 = 2.2179f * in[1] - 1.356833f, l = 1.3584f * in[0];
  return {clampUnit(e2 + l), clampUnit((l - 0.194f * e1) - 0.509f * e2), clampUnit(l + e1)};
}

template <typename T>
Tri<T> yccToRgb(const Tri<T>& in, Path path) {
  if constexpr (std::is_same_v<T, uint8_t>) return inverse8u(in, path);
  else if constexpr (std::is_same_v<T, float>) return inverse32f(in);
  else return inverse16<T>(in, path);
}

// ---------------------------------------------------------------------------
// The published model in double precision, in units of the full range
// ---------------------------------------------------------------------------

inline std::array<double, 3> referenceForward(double r, double g, double b) {
  const double l = 0.299 * r + 0.587 * g + 0.114 * b;
  return {l / 1.402, (111.40 * (b - l) + 156) / 255, (135.64 * (r - l) + 137) / 255};
}

inline std::array<double, 3> referenceInverse(double y, double c1, double c2) {
  const double l = 1.3584 * y, d1 = 2.2179 * (c1 - 156.0 / 255), d2 = 1.8215 * (c2 - 137.0 / 255);
  auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {unit(l + d2), unit(l - 0.194 * d1 - 0.509 * d2), unit(l + d1)};
}

}  // namespace zorcc::test::ycc
