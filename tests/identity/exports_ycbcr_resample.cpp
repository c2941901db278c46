// YCbCr layouts: the 1620 and 4:1:1 resamplers, interlaced frames, the
// filtered and sliced 4:2:0 converters.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Bands of a frame: 1 top, 4 middle, 16 bottom, all three bits the whole
// frame, anything else no band.
inline constexpr Param slicePosition{Sample::U32, 8, {21, 1, 4, 16, 255, 0, 17, 4294967295.0}};

enum class Band { Top, Middle, Bottom, Whole, None };
Band bandOf(double position) {
  const uint32_t p = uint32_t(int64_t(position));
  if (p == 1) return Band::Top;
  if (p == 4) return Band::Middle;
  if (p == 16) return Band::Bottom;
  return (p & 21) == 21 ? Band::Whole : Band::None;
}

// A middle or bottom band reads three luma rows and one chroma row above its
// region and writes two rows above it (one chroma row of a 4:2:0
// destination); a top band reads the luma row below its region, and one of
// two rows (after the cut to even heights) the chroma row below it too.
PlaneExtent bandRows(const CallArgs& a, const Axis& cols, const Axis& rows, int64_t above, int64_t below) {
  const Band b = bandOf(a.params[0]);
  const bool back = b == Band::Middle || b == Band::Bottom;
  return PlaneExtent{back ? -above : 0, rows.of(a.height) + (b == Band::Top ? below : 0), 0, cols.of(a.width)};
}
PlaneExtent bandSource(const CallArgs& a, int plane) {
  const int64_t chromaBelow = (a.height & ~int64_t(1)) == 2 ? 1 : 0;
  return plane == 0 ? bandRows(a, Axis{}, Axis{}, 3, 1)
                    : bandRows(a, p2_420.cols[1], p2_420.rows[1], 1, chromaBelow);
}
PlaneExtent bandPacked(const CallArgs& a, int) { return bandRows(a, c2.cols[0], c2.rows[0], 2, 0); }
PlaneExtent bandPlanes(const CallArgs& a, int plane) {
  return plane == 0 ? bandRows(a, Axis{}, Axis{}, 2, 0) : bandRows(a, p3_420.cols[plane], p3_420.rows[plane], 1, 0);
}

const Family family("ycbcr_resample", {
    ZORCC_EXPORT(zoriYCbCr1620To420_8u_P3R, src(p3_1620), dst(p3_420), roi),
    ZORCC_EXPORT(zoriYCbCr411To420_8u_P3R, src(p3_411), dst(p3_420), roi),
    ZORCC_EXPORT(zoriYCbCr420To1620_8u_P3R, src(p3_420), dst(p3_1620), roi),
    ZORCC_EXPORT(zoriYCbCr420To411_8u_P3R, src(p3_420), dst(p3_411), roi),
    ZORCC_EXPORT(zoriYCbCr422To420_Interlace_8u_P3R, src(p3_422), dst(p3_420), roi),
    ZORCC_EXPORT(zoriCbYCr422ToYCbCr420_Interlace_8u_C2P3R, src(c2), dst(p3_420), roi),
    ZORCC_EXPORT(zoriYCbCr420To422_Interlace_8u_P3R, src(p3_420), dst(p3_422), roi),
    ZORCC_EXPORT(zoriYCbCr420ToCbYCr422_Interlace_8u_P3C2R, src(p3_420), dst(c2), roi),
    ZORCC_EXPORT(zoriYCbCr420ToYCbCr422_Filter_8u_P2C2R, src(p2_420.covering(bandSource)),
                 dst(c2.covering(bandPacked)), roi, param(slicePosition)),
    ZORCC_EXPORT(zoriYCbCr420ToYCrCb420_Filter_8u_P2P3R, src(p2_420.covering(bandSource)),
                 dst(p3_420.covering(bandPlanes)), roi, param(slicePosition)),
    ZORCC_EXPORT(zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R, src(p2_420), dst(p3_422), roi),
    ZORCC_EXPORT(zoriYCbCr420ToYCbCr422_Filter_8u_P3R, src(p3_420), dst(p3_422), roi),
    ZORCC_EXPORT(zoriYCrCb420ToYCbCr422_Filter_8u_P3R, src(p3_420), dst(p3_422), roi),
});

}  // namespace
}  // namespace zorcc::identity
