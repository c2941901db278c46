// The forward forms of analog YUV 4:2:0: one U, V pair for every block of
// 2 x 2 pixels (rows 2i and 2i + 1, columns 2j and 2j + 1), from the block's
// sums. Scalar forms first (the scalar columns and the tests use them), then
// the lane forms of the block paths.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cstdint>

#include "frame/simd.h"
#include "yuv/yuv422_forms.h"
#include "yuv/yuv_forms.h"

namespace zorcc::yuv {

// A block's four lumas (top left, top right, bottom left, bottom right) and
// its chroma.
struct Quad8 {
  std::array<uint8_t, 4> y;
  uint8_t u, v;
  friend constexpr bool operator==(const Quad8&, const Quad8&) = default;
};
// The block's pixels in the same order.
using Quad = std::array<Rgb8, 4>;

// ---------------------------------------------------------------------------
// Scalar block forms
// ---------------------------------------------------------------------------

constexpr Quad8 Yuv420Q14BlockForm(const Quad& q) {
  Quad8 out{};
  int32_t sumY6 = 0, sumB = 0, sumR = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int32_t y6 = q14Y6(q[i].r, q[i].g, q[i].b);
    out.y[i] = uint8_t(y6 >> 6);
    sumY6 += y6, sumB += q[i].b, sumR += q[i].r;
  }
  const int32_t m = sumY6 >> 1;
  out.u = sat8((roundShift((32 * sumB - m) * 8061, 15) >> 6) + 128);
  out.v = sat8((roundShift((32 * sumR - m) * 14369, 15) >> 6) + 128);
  return out;
}

template <int32_t RY>
constexpr Quad8 Yuv420Q14ScalarForm(const Quad& q) {
  Quad8 out{};
  int32_t dU = 0, dV = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int32_t y14 = 4899 * q[i].r + 9617 * q[i].g + 1868 * q[i].b;
    out.y[i] = uint8_t((y14 + RY) >> 14);
    dU += 16384 * q[i].b - y14, dV += 16384 * q[i].r - y14;
  }
  out.u = uint8_t((((dU >> 14) * 8061) >> 16) + 128);
  out.v = sat8((((dV >> 14) * 14369) >> 16) + 128);
  return out;
}

// The difference form over the block (n = 4).
template <int32_t RY, int32_t RC>
constexpr Quad8 yuvDifferenceQuad(const Quad& q) {
  constexpr DifferenceParams P{4, RY, RC};
  Quad8 out{};
  int32_t sumYs = 0, sumB = 0, sumR = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int32_t ys = yuvLumaSum(q[i].r, q[i].g, q[i].b);
    out.y[i] = differenceLuma(ys, RY);
    sumYs += ys, sumB += q[i].b, sumR += q[i].r;
  }
  const Uv8 c = differenceChroma(P, sumR, sumB, sumYs);
  out.u = c.u, out.v = c.v;
  return out;
}

constexpr Quad8 Yuv420Q15BlockForm(const Quad& q) {
  Quad8 out{};
  int32_t sumY2 = 0, sumB = 0, sumR = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int32_t y2 = ((9798 * q[i].r) >> 14) + ((19235 * q[i].g) >> 14) + ((3736 * q[i].b) >> 14);
    out.y[i] = uint8_t(y2 >> 1);
    sumY2 += y2, sumB += q[i].b, sumR += q[i].r;
  }
  const int32_t sy = sumY2 >> 2;
  out.u = sat8(((((sumB >> 1) - sy) * 16121) >> 16) + 128);
  out.v = sat8(((((sumR >> 1) - sy) * 28737) >> 16) + 128);
  return out;
}

// ---------------------------------------------------------------------------
// Lane forms: 16 columns of two rows (samples times 2^8) to both rows'
// lumas and the 8 blocks' chroma
// ---------------------------------------------------------------------------

struct QuadLanes {
  __m128i yTop[2], yBottom[2];  // lumas of pixels 0..7 and 8..15 of each row
  __m128i u, v;                 // chroma of blocks 0..7
};

namespace lanes {

inline QuadLanes q14Block(const Lanes3 top[2], const Lanes3 bottom[2]) {
  QuadLanes out;
  __m128i y6Sums[2];
  for (int h = 0; h < 2; ++h) {
    const __m128i t = q14Y6(top[h].a, top[h].b, top[h].c), b = q14Y6(bottom[h].a, bottom[h].b, bottom[h].c);
    out.yTop[h] = _mm_srli_epi16(t, 6), out.yBottom[h] = _mm_srli_epi16(b, 6);
    y6Sums[h] = _mm_add_epi16(t, b);
  }
  // The four Y6 of a block reach 65280: summed as unsigned lanes, halved
  // with a logical shift.
  const __m128i m = _mm_srli_epi16(pairSums(y6Sums[0], y6Sums[1]), 1);
  // 32 times a block's sum: each sample times 2^5 (the bytes times 2^8
  // shifted down by 3), summed.
  auto sum32 = [&](__m128i Lanes3::*c) {
    auto rows = [&](int h) {
      return _mm_add_epi16(_mm_srli_epi16(top[h].*c, 3), _mm_srli_epi16(bottom[h].*c, 3));
    };
    return pairSums(rows(0), rows(1));
  };
  auto chroma = [&](__m128i s32, int32_t w) {
    return _mm_add_epi16(_mm_srai_epi16(_mm_mulhrs_epi16(_mm_sub_epi16(s32, m), k16(w)), 6), k16(128));
  };
  out.u = chroma(sum32(&Lanes3::c), 8061);
  out.v = chroma(sum32(&Lanes3::a), 14369);
  return out;
}

inline QuadLanes q15Block(const Lanes3 top[2], const Lanes3 bottom[2]) {
  QuadLanes out;
  auto y2 = [](const Lanes3& p) {
    return _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epi16(_mm_srli_epi16(p.a, 6), k16(9798)),
                                       _mm_mulhi_epi16(_mm_srli_epi16(p.b, 6), k16(19235))),
                         _mm_mulhi_epi16(_mm_srli_epi16(p.c, 6), k16(3736)));
  };
  __m128i y2Sums[2];
  for (int h = 0; h < 2; ++h) {
    const __m128i t = y2(top[h]), b = y2(bottom[h]);
    out.yTop[h] = _mm_srai_epi16(t, 1), out.yBottom[h] = _mm_srai_epi16(b, 1);
    y2Sums[h] = _mm_add_epi16(t, b);
  }
  const __m128i sy = _mm_srai_epi16(pairSums(y2Sums[0], y2Sums[1]), 2);
  auto half = [&](__m128i Lanes3::*c) {
    auto rows = [&](int h) {
      return _mm_add_epi16(_mm_srli_epi16(top[h].*c, 8), _mm_srli_epi16(bottom[h].*c, 8));
    };
    return _mm_srai_epi16(pairSums(rows(0), rows(1)), 1);
  };
  out.u = _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(half(&Lanes3::c), sy), k16(16121)), k16(128));
  out.v = _mm_add_epi16(_mm_mulhi_epi16(_mm_sub_epi16(half(&Lanes3::a), sy), k16(28737)), k16(128));
  return out;
}

// The difference form over 2 x 2 blocks (n = 4), exactly: the luma sums in
// 32-bit lanes summed over each block, t = (rC - sum Ys) >> 16, dU = sum B + t
// and dV = sum R + t; the >> 18 of the chroma scale as a multiply-high and
// a shift by 2 (floors nest), 57475 dV as 65536 dV - 8061 dV.
template <int32_t RY, int32_t RC>
inline QuadLanes q16DifferenceQuad(const Lanes3 top[2], const Lanes3 bottom[2]) {
  static_assert(RY == 0, "the block sums take the luma sums without their rounding term");
  QuadLanes out;
  __m128i sums[2][2], sumR[2], sumB[2];
  for (int h = 0; h < 2; ++h) {
    auto plain = [](const Lanes3& p, __m128i& r, __m128i& g, __m128i& b) {
      r = _mm_srli_epi16(p.a, 8), g = _mm_srli_epi16(p.b, 8), b = _mm_srli_epi16(p.c, 8);
    };
    __m128i tr, tg, tb, br, bg, bb;
    plain(top[h], tr, tg, tb);
    plain(bottom[h], br, bg, bb);
    const LumaSums t = lumaSums<0>(tr, tg, tb), b = lumaSums<0>(br, bg, bb);
    out.yTop[h] = _mm_packs_epi32(_mm_srli_epi32(t.lo, 16), _mm_srli_epi32(t.hi, 16));
    out.yBottom[h] = _mm_packs_epi32(_mm_srli_epi32(b.lo, 16), _mm_srli_epi32(b.hi, 16));
    sums[h][0] = _mm_add_epi32(t.lo, b.lo), sums[h][1] = _mm_add_epi32(t.hi, b.hi);
    sumR[h] = _mm_add_epi16(tr, br), sumB[h] = _mm_add_epi16(tb, bb);
  }
  // Blocks 0..3 from the first eight columns, 4..7 from the next.
  const __m128i c = _mm_set1_epi32(RC);
  auto t = [&](int h) {
    return _mm_srai_epi32(_mm_sub_epi32(c, _mm_hadd_epi32(sums[h][0], sums[h][1])), 16);
  };
  const __m128i tq = _mm_packs_epi32(t(0), t(1));
  const __m128i dU = _mm_add_epi16(pairSums(sumB[0], sumB[1]), tq);
  const __m128i dV = _mm_add_epi16(pairSums(sumR[0], sumR[1]), tq);
  out.u = _mm_add_epi16(_mm_srai_epi16(_mm_mulhi_epi16(dU, k16(32244)), 2), k16(128));
  out.v = _mm_add_epi16(_mm_srai_epi16(_mm_add_epi16(dV, _mm_mulhi_epi16(dV, k16(-8061))), 2), k16(128));
  return out;
}

}  // namespace lanes
}  // namespace zorcc::yuv
