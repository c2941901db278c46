// Analog YUV 4:2:2 and 4:2:0, both ways. Planar analog 4:2:2 chroma planes
// are ceil(width/2) wide; the step-less entries take packed rows.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// The side is passed by value, so the shared constant stays as it is. With Steps::None the table
// expects no step argument and the harness packs each plane at its own row width, top-down: 5
// pixels of p3_422up give luma rows of 5 bytes and chroma rows of 3.
constexpr Side stepLess(Side s) {
  s.steps = Steps::None;
  return s;
}
// Rounds up: width 5 gives 3 chroma samples, width 1 gives 1.
constexpr Axis kHalfUp{1, 2, true};
// Only the chroma width is halved; kWhole keeps the full height, and plane 0 covers the region
// whatever the axes.
constexpr Side p3_422up = planes(3, Steps::PerPlane, kHalfUp, kWhole);

// A step-less entry must wrap both of its sides, since its function takes no step for either; the
// signature check in table.cpp ends the run if one is left out.
const Family family("yuv422_420", {
    ZORCC_EXPORT(zoriRGBToYUV422_8u_C3C2R, src(c3), dst(c2), roi),
    ZORCC_EXPORT(zoriRGBToYUV422_8u_C3P3R, src(c3), dst(p3_422up), roi),
    ZORCC_EXPORT(zoriRGBToYUV422_8u_C3P3, src(stepLess(c3)), dst(stepLess(p3_422up)), roi),
    ZORCC_EXPORT(zoriRGBToYUV422_8u_P3R, src(p3), dst(p3_422up), roi),
    ZORCC_EXPORT(zoriRGBToYUV422_8u_P3, src(stepLess(p3)), dst(stepLess(p3_422up)), roi),
    ZORCC_EXPORT(zoriYUV422ToRGB_8u_C2C3R, src(c2), dst(c3), roi),
    ZORCC_EXPORT(zoriYUV422ToRGB_8u_P3R, src(p3_422up), dst(p3), roi),
    ZORCC_EXPORT(zoriYUV422ToRGB_8u_P3C3R, src(p3_422up), dst(c3), roi),
    ZORCC_EXPORT(zoriYUV422ToRGB_8u_P3AC4R, src(p3_422up), dst(c4), roi),
    ZORCC_EXPORT(zoriYUV422ToRGB_8u_P3, src(stepLess(p3_422up)), dst(stepLess(p3)), roi),
    ZORCC_EXPORT(zoriYUV422ToRGB_8u_P3C3, src(stepLess(p3_422up)), dst(stepLess(c3)), roi),
    ZORCC_EXPORT(zoriRGBToYUV420_8u_C3P3R, src(c3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriRGBToYUV420_8u_C3P3, src(stepLess(c3)), dst(stepLess(p3_420)), roi),
    ZORCC_EXPORT(zoriRGBToYUV420_8u_P3R, src(p3), dst(p3_420), roi),
    ZORCC_EXPORT(zoriRGBToYUV420_8u_P3, src(stepLess(p3)), dst(stepLess(p3_420)), roi),
    ZORCC_EXPORT(zoriBGRToYUV420_8u_AC4P3R, src(c4), dst(p3_420), roi),
    ZORCC_EXPORT(zoriYUV420ToRGB_8u_P3R, src(p3_420), dst(p3), roi),
    ZORCC_EXPORT(zoriYUV420ToRGB_8u_P3, src(stepLess(p3_420)), dst(stepLess(p3)), roi),
    ZORCC_EXPORT(zoriYUV420ToRGB_8u_P3C3R, src(p3_420), dst(c3), roi),
    ZORCC_EXPORT(zoriYUV420ToRGB_8u_P3C3, src(stepLess(p3_420)), dst(stepLess(c3)), roi),
    ZORCC_EXPORT(zoriYUV420ToRGB_8u_P3AC4R, src(p3_420), dst(c4), roi),
    ZORCC_EXPORT(zoriYUV420ToBGR_8u_P3C3R, src(p3_420), dst(c3), roi),
});

}  // namespace
}  // namespace zorcc::identity
