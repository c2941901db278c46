// BT.709 gamma of 8-bit and 16-bit samples.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

constexpr Side c3u16 = c3.as(Sample::U16), c4u16 = c4.as(Sample::U16), p3u16 = p3.as(Sample::U16);

#define ZORCC_GAMMA(op, type, c3s, c4s, p3s)                                            \
  ZORCC_EXPORT(zoriGamma##op##_##type##_C3R, src(c3s), dst(c3s), roi),                  \
      ZORCC_EXPORT(zoriGamma##op##_##type##_C3IR, inPlace(c3s), roi),                   \
      ZORCC_EXPORT(zoriGamma##op##_##type##_AC4R, src(c4s), dst(c4s), roi),             \
      ZORCC_EXPORT(zoriGamma##op##_##type##_AC4IR, inPlace(c4s), roi),                  \
      ZORCC_EXPORT(zoriGamma##op##_##type##_P3R, src(p3s), dst(p3s), roi),              \
      ZORCC_EXPORT(zoriGamma##op##_##type##_IP3R, inPlace(p3s), roi)

const Family family("gamma", {
    ZORCC_GAMMA(Fwd, 8u, c3, c4, p3),
    ZORCC_GAMMA(Fwd, 16u, c3u16, c4u16, p3u16),
    ZORCC_GAMMA(Inv, 8u, c3, c4, p3),
    ZORCC_GAMMA(Inv, 16u, c3u16, c4u16, p3u16),
});

}  // namespace
}  // namespace zorcc::identity
