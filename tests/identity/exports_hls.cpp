// HLS both ways: the color-model forms of every sample type and the BGR
// 8-bit layout families.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the HLS conversions as table entries, in which source and destination share a sample
// type and a roi. The color-model forms come from a macro that keeps one layout on both ends,
// while the BGR forms are written out because many of them change layout on the way. Float samples
// reach a quarter beyond the unit range at each end.
constexpr Side u16x3 = c3.as(Sample::U16), s16x3 = c3.as(Sample::S16), f32x3 = c3.as(Sample::F32).values(-0.25, 1.25);
constexpr Side u16x4 = c4.as(Sample::U16), s16x4 = c4.as(Sample::S16), f32x4 = c4.as(Sample::F32).values(-0.25, 1.25);

// One side is both source and destination shape, as these forms keep their layout.
#define ZORCC_HLS(fn, type, s3, s4)                                            \
  ZORCC_EXPORT(zori##fn##_##type##_C3R, src(s3), dst(s3), roi),                 \
      ZORCC_EXPORT(zori##fn##_##type##_AC4R, src(s4), dst(s4), roi)

// In the BGR names a double layout reads source first: AC4P4R goes from c4 to p4, AP4C4R from p4
// to c4. A single one, such as AP4R, stands for both ends.
const Family family("hls", {
    ZORCC_HLS(RGBToHLS, 8u, c3, c4),
    ZORCC_HLS(RGBToHLS, 16u, u16x3, u16x4),
    ZORCC_HLS(RGBToHLS, 16s, s16x3, s16x4),
    ZORCC_HLS(RGBToHLS, 32f, f32x3, f32x4),
    ZORCC_HLS(HLSToRGB, 8u, c3, c4),
    ZORCC_HLS(HLSToRGB, 16u, u16x3, u16x4),
    ZORCC_HLS(HLSToRGB, 16s, s16x3, s16x4),
    ZORCC_HLS(HLSToRGB, 32f, f32x3, f32x4),
    ZORCC_EXPORT(zoriBGRToHLS_8u_AC4P4R, src(c4), dst(p4), roi),
    ZORCC_EXPORT(zoriBGRToHLS_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriBGRToHLS_8u_AP4C4R, src(p4), dst(c4), roi),
    ZORCC_EXPORT(zoriBGRToHLS_8u_AP4R, src(p4), dst(p4), roi),
    ZORCC_EXPORT(zoriBGRToHLS_8u_C3P3R, src(c3), dst(p3), roi),
    ZORCC_EXPORT(zoriBGRToHLS_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriBGRToHLS_8u_P3R, src(p3), dst(p3), roi),
    ZORCC_EXPORT(zoriHLSToBGR_8u_AC4P4R, src(c4), dst(p4), roi),
    ZORCC_EXPORT(zoriHLSToBGR_8u_AP4C4R, src(p4), dst(c4), roi),
    ZORCC_EXPORT(zoriHLSToBGR_8u_AP4R, src(p4), dst(p4), roi),
    ZORCC_EXPORT(zoriHLSToBGR_8u_C3P3R, src(c3), dst(p3), roi),
    ZORCC_EXPORT(zoriHLSToBGR_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriHLSToBGR_8u_P3R, src(p3), dst(p3), roi),
});

}  // namespace
}  // namespace zorcc::identity
