// Analog YUV 4:4:4, both ways.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Only the entry that makes four channels from three takes an alpha value; the AC4 entries have no
// such argument. The planes of p3 and p4 share one step, so each planar side stands for a pointer
// array and a single step.
const Family family("yuv444", {
    ZORCC_EXPORT(zoriRGBToYUV_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriRGBToYUV_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriRGBToYUV_8u_C3P3R, src(c3), dst(p3), roi),
    ZORCC_EXPORT(zoriRGBToYUV_8u_P3R, src(p3), dst(p3), roi),
    ZORCC_EXPORT(zoriRGBToYUV_8u_AC4P4R, src(c4), dst(p4), roi),
    ZORCC_EXPORT(zoriYUVToRGB_8u_C3R, src(c3), dst(c3), roi),
    ZORCC_EXPORT(zoriYUVToRGB_8u_AC4R, src(c4), dst(c4), roi),
    ZORCC_EXPORT(zoriYUVToRGB_8u_C3C4R, src(c3), dst(c4), roi, param(alpha8)),
    ZORCC_EXPORT(zoriYUVToRGB_8u_P3C3R, src(p3), dst(c3), roi),
    ZORCC_EXPORT(zoriYUVToRGB_8u_P3R, src(p3), dst(p3), roi),
});

}  // namespace
}  // namespace zorcc::identity
