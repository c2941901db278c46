// Bit-depth reduction: ReduceBits and its scratch-size query.
#include "identity/sides.h"

namespace zorcc::identity {
namespace {

// Describes the bit-depth reductions, the 12-bit pack and unpack, and the scratch-size query as
// table entries. Parameter lists mix ordinary values with edge values. Scratch items call the
// library's own size query with the arguments of the call at hand, so they depend on the position
// of each parameter in its entry. Bitonal and 12-bit rows do not hold whole bytes per pixel and
// therefore bring their own extent functions.
inline constexpr Param noise{Sample::U32, 6, {0, 50, 100, 101, 1, 4294967295.0}};
inline constexpr Param ditherType{Sample::U32, 7, {0, 4, 1, 2, 3, 5, 4294967295.0}};
// For 8-bit destinations: 256 is the number of distinct 8-bit values and 257 is one past it.
inline constexpr Param levels8{Sample::S32, 8, {2, 256, 16, 3, 257, 1, 0, -1}};
inline constexpr Param levels16{Sample::S32, 8, {2, 65536, 1024, 3, 65537, 1, 0, -1}};
inline constexpr Param channelCode{Sample::U32, 7, {1, 3, 4, 9, 0, 2, 5}};
// The last value is the largest int32_t, which strains any size arithmetic done in 32 bits.
inline constexpr Param width{Sample::S32, 6, {37, 1, 0, -1, 100000, 2147483647}};

// The scratch a call needs (parameters: noise, ditherType, levels).
template <uint32_t kChannelCode>
int64_t scratchBytes(const CallArgs& a) {
  int32_t size = 0;
  // Indices count only the param items of the entry, not the roi. Going through int64_t keeps
  // 4294967295 intact on its way to uint32_t.
  const StatusCode s = zoriReduceBitsGetBufferSize(kChannelCode, int32_t(a.width), uint32_t(int64_t(a.params[0])),
                                                   uint32_t(int64_t(a.params[1])), &size);
  // When the query refuses the arguments, the scratch size becomes 0.
  return s == StatusOk ? size : 0;
}
// The channel code is a template argument because the item takes a plain function pointer, which
// cannot carry a captured value.
constexpr Item kC1 = scratch(&scratchBytes<ReduceBitsChannelC1>);
constexpr Item kC3 = scratch(&scratchBytes<ReduceBitsChannelC3>);
constexpr Item kC4 = scratch(&scratchBytes<ReduceBitsChannelC4>);
// AC4 images use the c4 sides but ask the query with a channel code of their own.
constexpr Item kAC4 = scratch(&scratchBytes<ReduceBitsChannelAC4>);

constexpr Side s16 = c1.as(Sample::S16), u16 = c1.as(Sample::U16), f32 = c1.as(Sample::F32).values(-0.25, 1.25);
constexpr Side s16x3 = c3.as(Sample::S16), u16x3 = c3.as(Sample::U16), f32x3 = c3.as(Sample::F32).values(-0.25, 1.25);
constexpr Side s16x4 = c4.as(Sample::S16), u16x4 = c4.as(Sample::U16), f32x4 = c4.as(Sample::F32).values(-0.25, 1.25);

// The bitonal rows: bit k + x of the row holds pixel x, k = dstBitOffset mod 8
// (params[0]); the row's bytes run to the one holding its last pixel.
inline constexpr Param bitOffset{Sample::S32, 6, {0, 3, 7, 8, 13, -1}};
// Used at two positions, params[1] and params[2], which puts ditherType at params[3] in the
// bitonal entry.
inline constexpr Param ignored{Sample::S32, 2, {0, -7}};
inline constexpr Param threshold{Sample::U8, 4, {127, 0, 255, 64}};
PlaneExtent bitRow(const CallArgs& a, int) {
  // The mask also maps a negative offset into 0 to 7: -1 gives 7. With offset 13 and width 37, k
  // is 5 and the row takes (5 + 37 + 7) / 8 = 6 bytes.
  const int64_t k = int64_t(a.params[0]) & 7;
  return PlaneExtent{0, a.height, 0, a.width > 0 ? (k + a.width + 7) / 8 : 0};
}
// Separate from scratchBytes because the dither type sits at another index here and noise is fixed
// at 0.
int64_t bitonalScratch(const CallArgs& a) {
  int32_t size = 0;
  const StatusCode s = zoriReduceBitsGetBufferSize(ReduceBitsChannelC1, int32_t(a.width), 0,
                                                   uint32_t(int64_t(a.params[3])), &size);
  return s == StatusOk ? size : 0;
}

// 12-bit rows: two samples in three bytes, an odd last sample in two.
PlaneExtent packedRow(const CallArgs& a, int) {
  // Width 4 gives 13 / 2 = 6 bytes, width 5 gives 16 / 2 = 8: two full triples and two bytes for
  // the odd sample.
  return PlaneExtent{0, a.height, 0, a.width > 0 ? (3 * a.width + 1) / 2 : 0};
}
constexpr Side packed12 = c1.covering(packedRow);

// The parameter order must stay noise, ditherType, levels, as scratchBytes reads the first two by
// index. The buffer must match the layout.
#define ZORCC_REDUCE(pair, layout, from, to, levels, buffer)                                            \
  ZORCC_EXPORT(zoriReduceBits_##pair##_##layout##R, src(from), dst(to), roi, param(noise), param(ditherType), \
               param(levels), buffer)

// Levels follow the destination depth, not the source: 32f8u takes levels8, 32f16u takes levels16.
const Family family("reduce_bits", {
    ZORCC_REDUCE(16s8u, C1, s16, c1, levels8, kC1),
    ZORCC_REDUCE(16s8u, C3, s16x3, c3, levels8, kC3),
    ZORCC_REDUCE(16s8u, C4, s16x4, c4, levels8, kC4),
    ZORCC_REDUCE(16s8u, AC4, s16x4, c4, levels8, kAC4),
    ZORCC_REDUCE(16s, C1, s16, s16, levels16, kC1),
    ZORCC_REDUCE(16s, C3, s16x3, s16x3, levels16, kC3),
    ZORCC_REDUCE(16s, C4, s16x4, s16x4, levels16, kC4),
    ZORCC_REDUCE(16s, AC4, s16x4, s16x4, levels16, kAC4),
    ZORCC_REDUCE(16u8u, C1, u16, c1, levels8, kC1),
    ZORCC_REDUCE(16u8u, C3, u16x3, c3, levels8, kC3),
    ZORCC_REDUCE(16u8u, C4, u16x4, c4, levels8, kC4),
    ZORCC_REDUCE(16u8u, AC4, u16x4, c4, levels8, kAC4),
    ZORCC_REDUCE(16u, C1, u16, u16, levels16, kC1),
    ZORCC_REDUCE(16u, C3, u16x3, u16x3, levels16, kC3),
    ZORCC_REDUCE(16u, C4, u16x4, u16x4, levels16, kC4),
    ZORCC_REDUCE(16u, AC4, u16x4, u16x4, levels16, kAC4),
    ZORCC_REDUCE(32f16s, C1, f32, s16, levels16, kC1),
    ZORCC_REDUCE(32f16s, C3, f32x3, s16x3, levels16, kC3),
    ZORCC_REDUCE(32f16s, C4, f32x4, s16x4, levels16, kC4),
    ZORCC_REDUCE(32f16s, AC4, f32x4, s16x4, levels16, kAC4),
    ZORCC_REDUCE(32f16u, C1, f32, u16, levels16, kC1),
    ZORCC_REDUCE(32f16u, C3, f32x3, u16x3, levels16, kC3),
    ZORCC_REDUCE(32f16u, C4, f32x4, u16x4, levels16, kC4),
    ZORCC_REDUCE(32f16u, AC4, f32x4, u16x4, levels16, kAC4),
    ZORCC_REDUCE(32f8u, C1, f32, c1, levels8, kC1),
    ZORCC_REDUCE(32f8u, C3, f32x3, c3, levels8, kC3),
    ZORCC_REDUCE(32f8u, C4, f32x4, c4, levels8, kC4),
    ZORCC_REDUCE(32f8u, AC4, f32x4, c4, levels8, kAC4),
    ZORCC_REDUCE(8u, C1, c1, c1, levels8, kC1),
    ZORCC_REDUCE(8u, C3, c3, c3, levels8, kC3),
    ZORCC_REDUCE(8u, C4, c4, c4, levels8, kC4),
    ZORCC_REDUCE(8u, AC4, c4, c4, levels8, kAC4),
    ZORCC_EXPORT(zoriReduceBits_8u1u_C1R, src(c1), dst(c1.covering(bitRow)), param(bitOffset), roi, param(ignored),
                 param(ignored), param(ditherType), param(threshold), scratch(&bitonalScratch)),
    ZORCC_EXPORT(zoriPack_16u12u_C1R, src(u16), dst(packed12), roi),
    ZORCC_EXPORT(zoriUnpack_12u16u_C1R, src(packed12), dst(u16), roi),
    ZORCC_EXPORT(zoriReduceBitsGetBufferSize, param(channelCode), param(width), param(noise), param(ditherType),
                 result(Sample::S32)),
});

}  // namespace
}  // namespace zorcc::identity
