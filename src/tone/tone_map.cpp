// Tone mapping of one-channel float images to 8-bit samples, by the image
// maximum (which becomes 255) or the image mean (which becomes 127.5).
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/rows.h"
#include "tone/tone_map_fill.h"
#include "tone/tone_map_statistics.h"
#include "tone/tone_rows.h"
#include "zorcc.h"

namespace zorcc::tone_map {
namespace {

// The smallest normal float: a reference must be greater to divide by.
constexpr float kSmallestNormal = 1.1754944e-38f;
constexpr double kSmallestNormalWide = 1.1754943508222875e-38;

// A product truncated toward zero and saturated to 0..255: 255 or more
// (beyond the integer range included) gives 255, negative products and NaN
// give 0.
inline uint8_t saturatedByte(float v) {
  if (v >= 255.0f) return 255;
  if (!(v > 0.0f)) return 0;
  return uint8_t(int32_t(v));
}
// The same on four lanes (max first, so that NaN becomes 0).
inline __m128i saturatedBytes(__m128 v) {
  const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  return _mm_cvttps_epi32(clamped);
}

// Linear: (s 255) f. Mean: s f.
struct Linear {
  float f;
  static constexpr int64_t kBlock = 4;
  float product(float s) const { return (s * 255.0f) * f; }
  __m128 product(__m128 s) const { return _mm_mul_ps(_mm_mul_ps(s, _mm_set1_ps(255.0f)), _mm_set1_ps(f)); }
};
struct Mean {
  float f;
  static constexpr int64_t kBlock = 16;
  float product(float s) const { return s * f; }
  __m128 product(__m128 s) const { return _mm_mul_ps(s, _mm_set1_ps(f)); }
};

// One row: blocks of the form's size over the first width rounded down to
// it, the rest one pixel at a time; rows whose bytes overlap one pixel at a
// time from left to right.
template <class Form>
void mapRow(const float* s, uint8_t* d, int64_t width, const Form& form) {
  const uintptr_t s0 = addressOf(s), d0 = addressOf(d);
  const bool overlap = s0 < d0 + uintptr_t(width) && d0 < s0 + uintptr_t(4 * width);
  int64_t x = 0;
  if (!overlap) {
    for (; width - x >= Form::kBlock; x += Form::kBlock) {
      __m128i q[4];
      for (int64_t k = 0; k < Form::kBlock / 4; ++k) q[k] = saturatedBytes(form.product(_mm_loadu_ps(s + x + 4 * k)));
      if constexpr (Form::kBlock == 16) {
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q[0], q[1]), _mm_packs_epi32(q[2], q[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), bytes);
      } else {
        const __m128i words = _mm_packs_epi32(q[0], q[0]);
        const int32_t four = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
        std::memcpy(d + x, &four, 4);
      }
    }
  }
  for (; x < width; ++x) d[x] = saturatedByte(form.product(tone::sampleAt(s, x)));
}

// Source row r at the float offset (r srcStep) / 4 (an arithmetic shift of
// the 64-bit product), destination row r at r dstStep bytes.
template <class Form>
void mapImage(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi, const Form& form) {
  for (int64_t r = 0; r < roi.height; ++r)
    mapRow(pSrc + ((r * srcStep) >> 2), rowAt(pDst, dstStep, r), roi.width, form);
}

StatusCode linear(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  float m;
  ImageMaximumFloatChecked(pSrc, srcStep, roi, &m);
  if (0.0f > m) return StatusNegativeReference;
  if (!(m > kSmallestNormal)) return FillImage8u(0, pDst, dstStep, roi);
  mapImage(pSrc, srcStep, pDst, dstStep, roi, Linear{1.0f / m});
  return StatusOk;
}

StatusCode mean(const float* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep, RoiSize roi) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  double m;
  ImageMeanFloat(pSrc, srcStep, roi, &m, 1);
  if (0.0 > 2.0 * m) return StatusNegativeReference;
  if (!(2.0 * m > kSmallestNormalWide)) return FillImage8u(0, pDst, dstStep, roi);
  mapImage(pSrc, srcStep, pDst, dstStep, roi, Mean{float(127.5 / m)});
  return StatusOk;
}

}  // namespace
}  // namespace zorcc::tone_map

extern "C" ZORCC_API StatusCode zoriToneMapLinear_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst,
                                                            int32_t dstStep, RoiSize roiSize) {
  return zorcc::tone_map::linear(pSrc, srcStep, pDst, dstStep, roiSize);
}

extern "C" ZORCC_API StatusCode zoriToneMapMean_32f8u_C1R(const float* pSrc, int32_t srcStep, uint8_t* pDst,
                                                          int32_t dstStep, RoiSize roiSize) {
  return zorcc::tone_map::mean(pSrc, srcStep, pDst, dstStep, roiSize);
}
