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

// The reciprocal a kernel path takes, as a template argument.
enum class Reciprocal { Approx, Refined };

template <Reciprocal R, typename V>
inline V reciprocal(V d) {
  if constexpr (R == Reciprocal::Approx) return approxReciprocal(d);
  else return refinedReciprocal(d);
}

}  // namespace zorcc
