// The vertical 1-2-1 luma filters and chroma means of the filtered 4:2:0
// converters, scalar and per 16 bytes. u is the sample above, m the sample
// itself, d the sample below; at the frame's first row u = m, at its last
// row d = m, which turns every filter into its edge form (the block filter
// at the first row is R(R(d, m), m), the truncating one (3m + d) >> 2).
#pragma once

#include <tmmintrin.h>

#include <cstdint>

#include "frame/saturation_table.h"
#include "ycbcr_layout/resample_simd.h"

namespace zorcc::filtered {

constexpr uint8_t R(int p, int q) { return uint8_t((p + q + 1) >> 1); }
constexpr uint8_t T(int p, int q) { return uint8_t((p + q) >> 1); }

// Block filter: two rounding means of the neighbours with the sample.
constexpr uint8_t P(int u, int m, int d) { return R(R(d, m), R(u, m)); }
// Cross filter: the rounding mean of the neighbours, then with the sample.
constexpr uint8_t Q(int u, int m, int d) { return R(R(u, d), m); }
// Truncating filter.
constexpr uint8_t S(int u, int m, int d) { return uint8_t((u + 2 * m + d) >> 2); }
// Offset filter: adds 1 before the shift's rounding, limited to 255.
inline uint8_t B(int u, int m, int d) { return saturationRamp()[(u + 2 * m + d + 4) >> 2]; }

inline __m128i vP(__m128i u, __m128i m, __m128i d) {
  return _mm_avg_epu8(_mm_avg_epu8(d, m), _mm_avg_epu8(u, m));
}
inline __m128i vQ(__m128i u, __m128i m, __m128i d) { return _mm_avg_epu8(_mm_avg_epu8(u, d), m); }

// Which form the SIMD block columns of a luma row use, and which the rest.
enum class BlockForm { P, Q };
enum class RestForm { S, B };

template <BlockForm kForm>
inline __m128i blockFilter(__m128i u, __m128i m, __m128i d) {
  if constexpr (kForm == BlockForm::P) {
    return vP(u, m, d);
  } else {
    return vQ(u, m, d);
  }
}

template <RestForm kForm>
inline uint8_t restFilter(int u, int m, int d) {
  if constexpr (kForm == RestForm::S) {
    return S(u, m, d);
  } else {
    return B(u, m, d);
  }
}

// Three luma rows around the one being filtered.
struct LumaRows {
  const uint8_t* up;
  const uint8_t* mid;
  const uint8_t* down;
};

}  // namespace zorcc::filtered
