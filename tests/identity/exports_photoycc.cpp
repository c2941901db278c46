// PhotoYCC both ways: the color-model forms of every sample type.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the PhotoYCC conversions as table entries, two layouts for each sample type and
// direction. Float samples reach a quarter beyond the unit range at each end.
constexpr Side u16x3 = c3.as(Sample::U16), s16x3 = c3.as(Sample::S16), f32x3 = c3.as(Sample::F32).values(-0.25, 1.25);
constexpr Side u16x4 = c4.as(Sample::U16), s16x4 = c4.as(Sample::S16), f32x4 = c4.as(Sample::F32).values(-0.25, 1.25);

// The type token only forms the name; s3 and s4 must be given with the matching sample type.
#define ZORCC_PHOTOYCC(fn, type, s3, s4)                                       \
  ZORCC_EXPORT(zori##fn##_##type##_C3R, src(s3), dst(s3), roi),                 \
      ZORCC_EXPORT(zori##fn##_##type##_AC4R, src(s4), dst(s4), roi)

const Family family("photoycc", {
    ZORCC_PHOTOYCC(RGBToYCC, 8u, c3, c4),
    ZORCC_PHOTOYCC(RGBToYCC, 16u, u16x3, u16x4),
    ZORCC_PHOTOYCC(RGBToYCC, 16s, s16x3, s16x4),
    ZORCC_PHOTOYCC(RGBToYCC, 32f, f32x3, f32x4),
    ZORCC_PHOTOYCC(YCCToRGB, 8u, c3, c4),
    ZORCC_PHOTOYCC(YCCToRGB, 16u, u16x3, u16x4),
    ZORCC_PHOTOYCC(YCCToRGB, 16s, s16x3, s16x4),
    ZORCC_PHOTOYCC(YCCToRGB, 32f, f32x3, f32x4),
});

}  // namespace
}  // namespace zorcc::identity
