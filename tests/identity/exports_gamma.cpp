// BT.709 gamma of 8-bit and 16-bit samples, forward and inverse.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

constexpr Side u16x3 = c3.as(Sample::U16), u16x4 = c4.as(Sample::U16), u16p3 = p3.as(Sample::U16);

#define ZORCC_GAMMA(dir, type, c3s, c4s, p3s_)                                                  \
  ZORCC_EXPORT(zoriGamma##dir##_##type##_C3R, src(c3s), dst(c3s), roi),                         \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_C3IR, inPlace(c3s), roi),                          \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_AC4R, src(c4s), dst(c4s), roi),                    \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_AC4IR, inPlace(c4s), roi),                         \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_P3R, src(p3s_), dst(p3s_), roi),                   \
      ZORCC_EXPORT(zoriGamma##dir##_##type##_IP3R, inPlace(p3s_), roi)

const Family family("gamma", {
    ZORCC_GAMMA(Fwd, 8u, c3, c4, p3),
    ZORCC_GAMMA(Fwd, 16u, u16x3, u16x4, u16p3),
    ZORCC_GAMMA(Inv, 8u, c3, c4, p3),
    ZORCC_GAMMA(Inv, 16u, u16x3, u16x4, u16p3),
});

}  // namespace
}  // namespace zorcc::identity
