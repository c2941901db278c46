// Tone mapping of one-channel float images to 8-bit samples.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

constexpr Side f32x1 = c1.as(Sample::F32).values(-0.5, 4.0);

const Family family("tone_map", {
    ZORCC_EXPORT(zoriToneMapLinear_32f8u_C1R, src(f32x1), dst(c1), roi),
    ZORCC_EXPORT(zoriToneMapMean_32f8u_C1R, src(f32x1), dst(c1), roi),
});

}  // namespace
}  // namespace zorcc::identity
