// YCoCg both ways, and the v210 readers.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Steps are byte distances: rows of 16-bit and 32-bit samples may start off
// their samples' alignment.
constexpr Side s16x3 = c3.as(Sample::S16).anyStep(), s16x4 = c4.as(Sample::S16).anyStep();
// One step argument serves all three planes, as in p3.
constexpr Side p3s16 = p3.as(Sample::S16).anyStep(), p3s32 = p3.as(Sample::S32).anyStep();
// Holds both ends of the signed 16-bit range, zero and a negative value between. The harness
// passes the first value in every even case and walks the list in odd ones, so case 3 is the first
// to pass 0 and case 5 the first to pass -32768.
inline constexpr Param alphaS16{Sample::S16, 4, {32767, 0, -32768, -1234}};

// v210 rows: whole groups of six pixels in four words, then of the last
// group the words its pixels need (the gray reader: those holding luma).
int64_t colorWords(int64_t w) {
  // Indexed by the pixels left over after whole groups; three and four left-over pixels both need
  // three words.
  static constexpr int kPartial[6] = {0, 1, 2, 3, 3, 4};
  // Ten pixels are one whole group and four left over: 4 + 3 = 7 words. The test for zero or less
  // keeps a negative width, which the harness does pass, from becoming a negative index.
  return w <= 0 ? 0 : 4 * (w / 6) + kPartial[w % 6];
}
// Each three pixels take two words, the first of them enough for one pixel: width 4 gives 2 + 1 =
// 3, width 6 gives 2 + 2 = 4. This is below colorWords only when three pixels are left over, as at
// width 3: 2 words against 3.
int64_t grayWords(int64_t w) { return w <= 0 ? 0 : 2 * ((w - 1) / 3) + ((w - 1) % 3 == 0 ? 1 : 2); }
PlaneExtent colorRows(const CallArgs& a, int) { return {0, a.height, 0, colorWords(a.width)}; }
PlaneExtent grayRows(const CallArgs& a, int) { return {0, a.height, 0, grayWords(a.width)}; }
// Steps are passed in 32-bit words, not bytes. One word a pixel would overstate a row, so the
// entries give colorRows or grayRows as the extent.
constexpr Side v210 = pixels(1, Sample::U32).inElements();
constexpr Side out16 = c1.as(Sample::U16).inElements();

// Entries with a four-channel destination also list an alpha parameter, in that destination's
// sample type.
const Family family("ycocg", {
    ZORCC_EXPORT(zoriBGRToYCoCg_8u16s_C3P3R, src(c3), dst(p3s16), roi),
    ZORCC_EXPORT(zoriBGRToYCoCg_8u16s_C4P3R, src(c4), dst(p3s16), roi),
    ZORCC_EXPORT(zoriBGRToYCoCg_Rev_8u16s_C3P3R, src(c3), dst(p3s16), roi),
    ZORCC_EXPORT(zoriBGRToYCoCg_Rev_8u16s_C4P3R, src(c4), dst(p3s16), roi),
    ZORCC_EXPORT(zoriRGBToYCoCg_8u_C3P3R, src(c3), dst(p3), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_16s32s_C3P3R, src(s16x3), dst(p3s32), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_16s32s_C4P3R, src(s16x4), dst(p3s32), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_16s_C3P3R, src(s16x3), dst(p3s16), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_16s_C4P3R, src(s16x4), dst(p3s16), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_Rev_16s32s_C3P3R, src(s16x3), dst(p3s32), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_Rev_16s32s_C4P3R, src(s16x4), dst(p3s32), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_Rev_16s_C3P3R, src(s16x3), dst(p3s16), roi),
    ZORCC_EXPORT(zoriSBGRToYCoCg_Rev_16s_C4P3R, src(s16x4), dst(p3s16), roi),
    ZORCC_EXPORT(zoriYCoCgToBGR_16s8u_P3C3R, src(p3s16), dst(c3), roi),
    ZORCC_EXPORT(zoriYCoCgToBGR_16s8u_P3C4R, src(p3s16), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCoCgToBGR_Rev_16s8u_P3C3R, src(p3s16), dst(c3), roi),
    ZORCC_EXPORT(zoriYCoCgToBGR_Rev_16s8u_P3C4R, src(p3s16), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYCoCgToRGB_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriYCoCgToSBGR_16s_P3C3R, src(p3s16), dst(s16x3), roi),
    ZORCC_EXPORT(zoriYCoCgToSBGR_16s_P3C4R, src(p3s16), dst(s16x4), roi, param(alphaS16)),
    ZORCC_EXPORT(zoriYCoCgToSBGR_32s16s_P3C3R, src(p3s32), dst(s16x3), roi),
    ZORCC_EXPORT(zoriYCoCgToSBGR_32s16s_P3C4R, src(p3s32), dst(s16x4), roi, param(alphaS16)),
    ZORCC_EXPORT(zoriYCoCgToSBGR_Rev_16s_P3C3R, src(p3s16), dst(s16x3), roi),
    ZORCC_EXPORT(zoriYCoCgToSBGR_Rev_16s_P3C4R, src(p3s16), dst(s16x4), roi, param(alphaS16)),
    ZORCC_EXPORT(zoriYCoCgToSBGR_Rev_32s16s_P3C3R, src(p3s32), dst(s16x3), roi),
    ZORCC_EXPORT(zoriYCoCgToSBGR_Rev_32s16s_P3C4R, src(p3s32), dst(s16x4), roi, param(alphaS16)),
    ZORCC_EXPORT(zoriYUV422v210ToBGR_709HDTV_32u16u_C3, src(v210.covering(colorRows)), dst(out16), roi),
    ZORCC_EXPORT(zoriYUV422v210ToRGB_709HDTV_32u16u_C3, src(v210.covering(colorRows)), dst(out16), roi),
    ZORCC_EXPORT(zoriYUV422v210ToGray_709HDTV_32u16u_C3C1, src(v210.covering(grayRows)), dst(out16), roi),
});

}  // namespace
}  // namespace zorcc::identity
