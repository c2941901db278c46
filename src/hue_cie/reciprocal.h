// The two reciprocals of the hue and CIE kernels, in their scalar and
// four-lane forms:
//
//   approxReciprocal(d)   the processor's estimate (relative error at most
//                         1.5 * 2^-12; its bits differ between processor
//                         makers)
//   refinedReciprocal(d)  the estimate r refined by one Newton-Raphson step,
//                         evaluated in single precision as
//                         (r + r) - ((d * r) * r)
//
// The scalar forms use the scalar estimate instruction and the lane forms
// the packed one, so each path gets the bits its own instruction gives.
#pragma once

#include "frame/simd_float.h"

namespace zorcc {

inline float approxReciprocal(float d) { return simd::reciprocalEstimate(d); }
inline __m128 approxReciprocal(__m128 d) { return simd::reciprocalEstimate(d); }

inline float refinedReciprocal(float d) {
  const float r = simd::reciprocalEstimate(d);
  return (r + r) - ((d * r) * r);
}
inline __m128 refinedReciprocal(__m128 d) {
  const __m128 r = simd::reciprocalEstimate(d);
  return _mm_sub_ps(_mm_add_ps(r, r), _mm_mul_ps(_mm_mul_ps(d, r), r));
}

// The refined reciprocal of four lanes with the estimate of the scalar
// instruction in each lane: the lanes give the bits of the one-pixel form,
// for kernels whose every pixel takes that form.
inline __m128 refinedReciprocalAsScalar(__m128 d) {
  const __m128 r0 = _mm_rcp_ss(d);
  const __m128 r1 = _mm_rcp_ss(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)));
  const __m128 r2 = _mm_rcp_ss(_mm_movehl_ps(d, d));
  const __m128 r3 = _mm_rcp_ss(_mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 3, 3, 3)));
  const __m128 r = _mm_movelh_ps(_mm_unpacklo_ps(r0, r1), _mm_unpacklo_ps(r2, r3));
  return _mm_sub_ps(_mm_add_ps(r, r), _mm_mul_ps(_mm_mul_ps(d, r), r));
}

// The reciprocal a kernel path takes, as a template argument.
enum class Reciprocal {
  Approx,          // the estimate
  Refined,         // the estimate refined
  RefinedAsScalar  // refined, lanes with the scalar estimate (as the one-pixel form)
};

template <Reciprocal R>
inline float reciprocal(float d) {
  if constexpr (R == Reciprocal::Approx) return approxReciprocal(d);
  else return refinedReciprocal(d);
}
template <Reciprocal R>
inline __m128 reciprocal(__m128 d) {
  if constexpr (R == Reciprocal::Approx) return approxReciprocal(d);
  else if constexpr (R == Reciprocal::Refined) return refinedReciprocal(d);
  else return refinedReciprocalAsScalar(d);
}

}  // namespace zorcc
