// BT.709 gamma of float samples over a caller range, forward and inverse, and
// tone mapping of float images to 8-bit samples.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Ranges: the unit range, one reaching below zero, a narrow one, and reversed
// or NaN bounds (refused).
inline constexpr Param vMin{Sample::F32, 5, {0.0, -0.5, 1000.0, 1.0, 0.0}};
inline constexpr Param vMax{Sample::F32, 4, {1.0, 255.0, 1000.5, 0.5}};

constexpr Side f32x3 = c3.as(Sample::F32).values(-0.5, 1.5), f32x4 = c4.as(Sample::F32).values(-0.5, 1.5),
               f32p3 = p3.as(Sample::F32).values(-0.5, 1.5);

#define ZORCC_GAMMA_FLOAT(dir)                                                                           \
  ZORCC_EXPORT(zoriGamma##dir##_32f_C3R, src(f32x3), dst(f32x3), roi, param(vMin), param(vMax)),         \
      ZORCC_EXPORT(zoriGamma##dir##_32f_C3IR, inPlace(f32x3), roi, param(vMin), param(vMax)),            \
      ZORCC_EXPORT(zoriGamma##dir##_32f_AC4R, src(f32x4), dst(f32x4), roi, param(vMin), param(vMax)),    \
      ZORCC_EXPORT(zoriGamma##dir##_32f_AC4IR, inPlace(f32x4), roi, param(vMin), param(vMax)),           \
      ZORCC_EXPORT(zoriGamma##dir##_32f_P3R, src(f32p3), dst(f32p3), roi, param(vMin), param(vMax)),     \
      ZORCC_EXPORT(zoriGamma##dir##_32f_IP3R, inPlace(f32p3), roi, param(vMin), param(vMax))

const Family family("gamma_float", {
    ZORCC_GAMMA_FLOAT(Fwd),
    ZORCC_GAMMA_FLOAT(Inv),
    ZORCC_EXPORT(zoriToneMapLinear_32f8u_C1R, src(c1.as(Sample::F32).values(-2.0, 50.0)), dst(c1), roi),
    ZORCC_EXPORT(zoriToneMapMean_32f8u_C1R, src(c1.as(Sample::F32).values(-2.0, 50.0)), dst(c1), roi),
});

}  // namespace
}  // namespace zorcc::identity
