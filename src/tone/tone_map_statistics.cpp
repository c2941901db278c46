#include "tone/tone_map_statistics.h"

#include <emmintrin.h>

#include <cstring>

#include "frame/rows.h"
#include "frame/statistics_kernels.h"

namespace zorcc {
namespace {

// The low `lanes` (2 or 1) floats at p, the other lanes zero.
inline __m128 loadLow(const float* p, int lanes) { return stats::loadPartial(p, lanes); }

// One row into A0..A3; see ImageSumFloat.
inline void sumRow(const float* p, int64_t n, __m128 (&a)[4]) {
  const uintptr_t at = addressOf(p);
  if ((at & 3) != 0) {
    // Off the float grid: groups of 4 into A0, the rest to the tail.
    for (; n >= 4; n -= 4, p += 4) a[0] = _mm_add_ps(a[0], _mm_loadu_ps(p));
  } else {
    const int64_t k = int64_t(4 - (at & 15) / 4) & 3;
    if (k != 0 && n >= k) {
      if (k & 2) {
        a[0] = _mm_add_ps(a[0], loadLow(p, 2));
        p += 2;
      }
      if (k & 1) {
        a[1] = _mm_add_ps(a[1], loadLow(p, 1));
        p += 1;
      }
      n -= k;
    }
    for (; n >= 16; n -= 16, p += 16)
      for (int i = 0; i < 4; ++i) a[i] = _mm_add_ps(a[i], _mm_loadu_ps(p + 4 * i));
    if (n >= 8) {
      a[0] = _mm_add_ps(a[0], _mm_loadu_ps(p));
      a[1] = _mm_add_ps(a[1], _mm_loadu_ps(p + 4));
      p += 8;
      n -= 8;
    }
    if (n >= 4) {
      a[2] = _mm_add_ps(a[2], _mm_loadu_ps(p));
      p += 4;
      n -= 4;
    }
  }
  if (n >= 2) {
    a[3] = _mm_add_ps(a[3], loadLow(p, 2));
    p += 2;
    n -= 2;
  }
  if (n >= 1) a[2] = _mm_add_ps(a[2], loadLow(p, 1));
}

// Every sample widened to double: columns in pairs into two lanes (even,
// odd), blocks of 8 pairs as ((((run + P1) + P3) + P5) + P7) + (((P0 + P2) +
// P4) + P6), then an odd last column into lane 0 and the remaining pairs
// from the highest down. A one-column region: eight rows at a time as
// ((r6, r7) + (r2, r3)) + ((r4, r5) + (r0, r1)), the two lanes added to the
// total, the last rows one by one.
double sumDouble(const float* pSrc, int32_t srcStep, int64_t width, int64_t height) {
  double lane0 = 0.0, lane1 = 0.0;
  const auto at = [](const float* p, int64_t i) { return double(stats::loadFloat(p + i)); };
  if (width >= 2) {
    for (int64_t y = 0; y < height; ++y) {
      const float* p = rowAt(pSrc, srcStep, y);
      const int64_t pairs = width / 2;
      int64_t q = 0;
      for (; pairs - q >= 8; q += 8) {
        const float* b = p + 2 * q;
        double odd0 = lane0, odd1 = lane1, even0 = at(b, 0), even1 = at(b, 1);
        for (int k = 1; k < 8; k += 2) odd0 += at(b, 2 * k), odd1 += at(b, 2 * k + 1);
        for (int k = 2; k < 8; k += 2) even0 += at(b, 2 * k), even1 += at(b, 2 * k + 1);
        lane0 = odd0 + even0;
        lane1 = odd1 + even1;
      }
      if (width & 1) lane0 += at(p, width - 1);
      for (int64_t r = pairs - 1; r >= q; --r) lane0 += at(p, 2 * r), lane1 += at(p, 2 * r + 1);
    }
    return lane1 + lane0;
  }
  double total = 0.0;
  int64_t y = 0;
  for (; height - y >= 8; y += 8) {
    double r[8];
    for (int i = 0; i < 8; ++i) r[i] = at(rowAt(pSrc, srcStep, y + i), 0);
    const double s0 = (r[6] + r[2]) + (r[4] + r[0]), s1 = (r[7] + r[3]) + (r[5] + r[1]);
    total += s0 + s1;
  }
  for (; y < height; ++y) total += at(rowAt(pSrc, srcStep, y), 0);
  return total;
}

}  // namespace

void ImageMaximumFloat(const float* pSrc, int32_t srcStep, int32_t width, int32_t height, float* pMax) {
  stats::imageExtrema<stats::FormC1, MaxRule>(pSrc, srcStep, uint32_t(width), uint32_t(height), {pMax});
}

StatusCode ImageMaximumFloatChecked(const float* pSrc, int32_t srcStep, RoiSize roi, float* pMax) {
  if (pSrc == nullptr || pMax == nullptr) return StatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return StatusBadSize;
  ImageMaximumFloat(pSrc, srcStep, roi.width, roi.height, pMax);
  return StatusOk;
}

void ImageSumFloat(const float* pSrc, int32_t srcStep, int32_t width, int32_t height, double* pSum) {
  double d0 = 0.0, d1 = 0.0;
  for (int64_t y = 0; y < height; ++y) {
    __m128 a[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    sumRow(rowAt(pSrc, srcStep, y), width, a);
    const __m128 t = _mm_add_ps(_mm_add_ps(a[0], a[1]), _mm_add_ps(a[2], a[3]));
    const __m128 u = _mm_add_ps(t, _mm_movehl_ps(t, t));  // t0 + t2, t1 + t3
    d0 += double(_mm_cvtss_f32(u));
    d1 += double(_mm_cvtss_f32(_mm_shuffle_ps(u, u, _MM_SHUFFLE(1, 1, 1, 1))));
  }
  stats::storeDouble(pSum, d0 + d1);
}

StatusCode ImageSumFloatAccurate(const float* pSrc, int32_t srcStep, RoiSize roi, double* pSum, int32_t sumHint) {
  if (pSrc == nullptr || pSum == nullptr) return StatusNullPointer;
  if (roi.width < 1 || roi.height < 1) return StatusBadSize;
  if (sumHint == 2) {
    stats::storeDouble(pSum, sumDouble(pSrc, srcStep, roi.width, roi.height));
  } else {
    ImageSumFloat(pSrc, srcStep, roi.width, roi.height, pSum);
  }
  return StatusOk;
}

StatusCode ImageMeanFloat(const float* pSrc, int32_t srcStep, RoiSize roi, double* pMean, int32_t sumHint) {
  if (pMean == nullptr) return StatusNullPointer;
  double sum;
  const StatusCode status = ImageSumFloatAccurate(pSrc, srcStep, roi, &sum, sumHint);
  if (status == StatusOk) stats::storeDouble(pMean, sum / double(int64_t(roi.width) * roi.height));
  return status;
}

}  // namespace zorcc
