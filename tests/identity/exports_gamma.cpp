// BT.709 gamma of 8-bit, 16-bit and float samples, forward and inverse.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the six 8-bit, 16-bit and float gamma layouts as table entries, each pairing an
// exported function with the items that make up its argument list. The sides are built first, the
// two macros turn them into entries by pasting direction and sample type into the name, and the
// entries go to the constructor of one namespace-scope object. No other code here uses that
// object.
constexpr Side u16x3 = c3.as(Sample::U16), u16x4 = c4.as(Sample::U16), u16p3 = p3.as(Sample::U16);

// The type token reaches only the function name, so the three sides must be picked by hand to
// match it. The last entry ends without a comma because each use of the macro supplies its own.
#define ZORCC_GAMMA(dir, type, c3s, c4s, p3s_)                                                  \
  ZORCC_EXPORT(zoriGamma##dir##_##type##_C3R, src(c3s), dst(c3s), roi),                         \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_C3IR, inPlace(c3s), roi),                          \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_AC4R, src(c4s), dst(c4s), roi),                    \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_AC4IR, inPlace(c4s), roi),                         \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_P3R, src(p3s_), dst(p3s_), roi),                   \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_IP3R, inPlace(p3s_), roi)

// Float samples around their range [vMin, vMax], and ranges worth calling
// with (every pair of them is a valid range).
constexpr Side f32x3 = c3.as(Sample::F32).values(-1.2, 4.5), f32x4 = c4.as(Sample::F32).values(-1.2, 4.5),
               f32p3 = p3.as(Sample::F32).values(-1.2, 4.5);
// The larger minimum, 0.0, lies below the smaller maximum, 1.0, so all four pairs are ordered; a
// new value must keep that.
constexpr Param vMin{Sample::F32, 2, {0.0, -1.0}}, vMax{Sample::F32, 2, {1.0, 4.0}};

// The bounds follow the roi, minimum first.
#define ZORCC_GAMMA_32F(dir)                                                                              \
  ZORCC_EXPORT(zoriGamma##dir##_32f_C3R, src(f32x3), dst(f32x3), roi, param(vMin), param(vMax)),          \
      ZORCC_EXPORT(zoriGamma##dir##_32f_C3IR, inPlace(f32x3), roi, param(vMin), param(vMax)),             \
      ZORCC_EXPORT(zoriGamma##dir##_32f_P3R, src(f32p3), dst(f32p3), roi, param(vMin), param(vMax)),      \
      ZORCC_EXPORT(zoriGamma##dir##_32f_IP3R, inPlace(f32p3), roi, param(vMin), param(vMax)),             \
      ZORCC_EXPORT(zoriGamma##dir##_32f_AC4R, src(f32x4), dst(f32x4), roi, param(vMin), param(vMax)),     \
      ZORCC_EXPORT(zoriGamma##dir##_32f_AC4IR, inPlace(f32x4), roi, param(vMin), param(vMax))

const Family family("gamma", {
    ZORCC_GAMMA(Fwd, 8u, c3, c4, p3),
    ZORCC_GAMMA(Fwd, 16u, u16x3, u16x4, u16p3),
    ZORCC_GAMMA(Inv, 8u, c3, c4, p3),
    ZORCC_GAMMA(Inv, 16u, u16x3, u16x4, u16p3),
    ZORCC_GAMMA_32F(Fwd),
    ZORCC_GAMMA_32F(Inv),
});

}  // namespace
}  // namespace zorcc::identity
