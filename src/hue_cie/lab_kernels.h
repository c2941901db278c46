// The engines of the CIE Lab conversions:
//
//  - interleaved rows of three channels, walked with the byte steps as
//    given (rows may start at any byte), through the shared row engine: the
//    forward forms pixel by pixel, the inverse forms in groups of four and a
//    tail;
//  - planar rows of 32f and 64f samples with 64-bit sizes and steps. The
//    forward converts pixel by pixel. The inverse treats the region as one
//    row when all six steps equal the row's bytes, and converts a row pixel
//    by pixel when any source plane row overlaps a destination plane row or
//    two destination plane rows overlap, otherwise in groups of four (32f)
//    or two (64f) and the rest one at a time. Every path of the planar
//    inverse sums in the same order, so the path does not change a value
//    unless the planes overlap.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/rows.h"
#include "hue_cie/cie_sides.h"
#include "hue_cie/color_sides.h"
#include "hue_cie/lab_forms.h"

namespace zorcc::hue {

// ---------------------------------------------------------------------------
// Interleaved rows
// ---------------------------------------------------------------------------

// An interleaved Lab conversion: the form, its group size (0: every pixel
// by the pixel form) and the channel order of either side.
template <typename Form, int Group, bool SrcReversed, bool DstReversed>
struct LabInterleaved {
  template <typename S, typename D>
  static void run(const S* src, int32_t srcStep, D* dst, int32_t dstStep, RoiSize roi) {
    byteStepRows<Form, Group, ByteRowSource<S, 3, SrcReversed>, ByteRowDestination<D, 3, DstReversed>>(
        src, srcStep, dst, dstStep, roi);
  }
};

// ---------------------------------------------------------------------------
// Planar rows
// ---------------------------------------------------------------------------

template <typename T>
struct LabPlanes {
  const T* const* src;
  const int64_t* srcStep;
  T* const* dst;
  const int64_t* dstStep;
};

// RGB planes to Lab planes, pixel by pixel (RgbToLabPlanar32f, 64f).
template <typename T>
void rgbToLabPlanar(const LabPlanes<T>& p, int64_t width, int64_t height) {
  for (int64_t r = 0; r < height; ++r) {
    const T* s[3];
    T* d[3];
    for (int k = 0; k < 3; ++k) {
      s[k] = rowAt(p.src[k], p.srcStep[k], r);
      d[k] = rowAt(p.dst[k], p.dstStep[k], r);
    }
    for (int64_t x = 0; x < width; ++x) {
      const T red = readSample<T>(s[0] + x), green = readSample<T>(s[1] + x), blue = readSample<T>(s[2] + x);
      std::array<T, 3> o;
      if constexpr (std::is_same_v<T, float>) o = rgbToLab32f(red, green, blue);
      else o = rgbToLab64f(red, green, blue);
      for (int k = 0; k < 3; ++k) writeSample<T>(d[k] + x, o[size_t(k)]);
    }
  }
}
// Whether [a, a + n) and [b, b + n) share a byte.
inline bool spansOverlap(const void* a, const void* b, uint64_t n) {
  const uintptr_t x = addressOf(a), y = addressOf(b);
  return x < y + n && y < x + n;
}

template <typename T>
inline void labToRgbPixel(const T* const* s, T* const* d, int64_t x) {
  const T l = readSample<T>(s[0] + x), a = readSample<T>(s[1] + x), b = readSample<T>(s[2] + x);
  std::array<T, 3> o;
  if constexpr (std::is_same_v<T, float>) o = labToRgb32f<LabRowOrder::Groups>(l, a, b);
  else o = labToRgb64f(l, a, b);
  for (int k = 0; k < 3; ++k) writeSample<T>(d[k] + x, o[size_t(k)]);
}

// Lab planes to RGB planes (LabToRgbPlanar32f, 64f).
template <typename T>
void labToRgbPlanar(const LabPlanes<T>& p, int64_t width, int64_t height) {
  constexpr uint64_t size = sizeof(T);
  constexpr int64_t group = std::is_same_v<T, float> ? 4 : 2;
  uint64_t rowBytes = uint64_t(width) * size;
  bool packed = true;
  for (int k = 0; k < 3; ++k)
    packed = packed && uint64_t(p.srcStep[k]) == rowBytes && uint64_t(p.dstStep[k]) == rowBytes;
  if (packed && height <= INT64_MAX / width) {
    width *= height;
    height = 1;
    rowBytes = uint64_t(width) * size;
  }
  for (int64_t r = 0; r < height; ++r) {
    const T* s[3];
    T* d[3];
    for (int k = 0; k < 3; ++k) {
      s[k] = rowAt(p.src[k], p.srcStep[k], r);
      d[k] = rowAt(p.dst[k], p.dstStep[k], r);
    }
    bool overlap = false;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        overlap = overlap || spansOverlap(s[i], d[j], rowBytes) || (i < j && spansOverlap(d[i], d[j], rowBytes));
    int64_t x = 0;
    if (!overlap) {
      for (; x + group <= width; x += group) {
        if constexpr (std::is_same_v<T, float>) {
          const auto o = labToRgb32f(_mm_loadu_ps(s[0] + x), _mm_loadu_ps(s[1] + x), _mm_loadu_ps(s[2] + x));
          for (int k = 0; k < 3; ++k) _mm_storeu_ps(d[k] + x, o.v[k]);
        } else {
          const auto o = labToRgb64f(_mm_loadu_pd(s[0] + x), _mm_loadu_pd(s[1] + x), _mm_loadu_pd(s[2] + x));
          for (int k = 0; k < 3; ++k) _mm_storeu_pd(d[k] + x, o.v[k]);
        }
      }
    }
    for (; x < width; ++x) labToRgbPixel<T>(s, d, x);
  }
}

}  // namespace zorcc::hue
