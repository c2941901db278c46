// Color twist of integer images (3x4 matrix, clamped and rounded) and of
// float images (3x4 and 4x4 matrices).
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Matrix elements from a range that reaches negative weights, sums above one
// and (for 8u) both clamp bounds through the samples.
constexpr Item kTwist3x4 = array(ArraySpec{Sample::F32, 12, false, -1.5, 1.5});
constexpr Item kTwist4x4 = array(ArraySpec{Sample::F32, 16, false, -1.5, 1.5});

constexpr Side u16x3 = c3.as(Sample::U16), u16x4 = c4.as(Sample::U16), u16p3 = p3.as(Sample::U16);
constexpr Side s16x3 = c3.as(Sample::S16), s16x4 = c4.as(Sample::S16), s16p3 = p3.as(Sample::S16);
constexpr Side f32x3 = c3.as(Sample::F32).values(-0.5, 1.5), f32x4 = c4.as(Sample::F32).values(-0.5, 1.5),
               f32p3 = p3.as(Sample::F32).values(-0.5, 1.5);

#define ZORCC_TWIST(prefix, type, c3s, c4s, p3s_)                                         \
  ZORCC_EXPORT(prefix##type##_C3R, src(c3s), dst(c3s), roi, kTwist3x4),                   \
      ZORCC_EXPORT(prefix##type##_C3IR, inPlace(c3s), roi, kTwist3x4),                    \
      ZORCC_EXPORT(prefix##type##_AC4R, src(c4s), dst(c4s), roi, kTwist3x4),              \
      ZORCC_EXPORT(prefix##type##_AC4IR, inPlace(c4s), roi, kTwist3x4),                   \
      ZORCC_EXPORT(prefix##type##_P3R, src(p3s_), dst(p3s_), roi, kTwist3x4),             \
      ZORCC_EXPORT(prefix##type##_IP3R, inPlace(p3s_), roi, kTwist3x4)

const Family family("color_twist", {
    ZORCC_TWIST(zoriColorTwist32f_, 8u, c3, c4, p3),
    ZORCC_TWIST(zoriColorTwist32f_, 16u, u16x3, u16x4, u16p3),
    ZORCC_TWIST(zoriColorTwist32f_, 16s, s16x3, s16x4, s16p3),
    ZORCC_TWIST(zoriColorTwist_, 32f, f32x3, f32x4, f32p3),
    ZORCC_EXPORT(zoriColorTwist_32f_C4R, src(f32x4), dst(f32x4), roi, kTwist4x4),
});

#undef ZORCC_TWIST

}  // namespace
}  // namespace zorcc::identity
