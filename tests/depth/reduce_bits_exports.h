// The ReduceBits exports as one table, every pair and layout behind one
// call signature (shared by the tests and the benchmarks).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zorcc.h"

namespace zorcc::test::depth {

// Puts the zoriReduceBits functions, eight source and destination pairs in four layouts each,
// behind one type-erased signature so that a caller can loop over all 32. reduceExports builds the
// rows anew on each call, and wrap hides the sample types of each function in a lambda. The
// helpers turn a row's pair and layout into sample sizes, channel counts and destination limits,
// which a caller needs to size its planes and steps before using the row's call.
enum class Kind { U8, U16, S16, F32 };
enum class Layout { C1, C3, C4, AC4 };

inline int sizeOf(Kind k) { return k == Kind::U8 ? 1 : k == Kind::F32 ? 4 : 2; }
inline int channels(Layout l) { return l == Layout::C1 ? 1 : l == Layout::C3 ? 3 : 4; }
// Samples of a pixel that a call converts.
inline int converted(Layout l) { return l == Layout::AC4 ? 3 : channels(l); }
inline const char* layoutName(Layout l) {
  return l == Layout::C1 ? "C1" : l == Layout::C3 ? "C3" : l == Layout::C4 ? "C4" : "AC4";
}

struct PairInfo {
  const char* name;
  Kind src;
  Kind dst;
};

inline int32_t destMin(Kind d) { return d == Kind::S16 ? -32768 : 0; }
inline int32_t destMax(Kind d) { return d == Kind::U8 ? 255 : d == Kind::S16 ? 32767 : 65535; }
// The destination alone sets the limit: 16u8u stops at 256 levels although its source has 65536
// values.
inline uint32_t maxLevels(const PairInfo& p) { return p.dst == Kind::U8 ? 256u : 65536u; }

using ReduceCall = std::function<StatusCode(const void* src, int32_t srcStep, void* dst, int32_t dstStep, RoiSize roi,
                                            uint32_t noise, uint32_t dither, int32_t levels, uint8_t* buffer)>;

struct ReduceExport {
  std::string name;
  PairInfo pair;
  Layout layout;
  ReduceCall call;
};

// S and D are deduced from f, and the lambda casts the void pointers back to them unchecked, so
// the buffers must hold the kinds named in the row's PairInfo.
template <typename S, typename D>
ReduceCall wrap(StatusCode (*f)(const S*, int32_t, D*, int32_t, RoiSize, uint32_t, DitherType, int32_t, uint8_t*)) {
  return [f](const void* src, int32_t ss, void* dst, int32_t ds, RoiSize roi, uint32_t noise, uint32_t dither,
             int32_t levels, uint8_t* buffer) {
    return f(static_cast<const S*>(src), ss, static_cast<D*>(dst), ds, roi, noise, dither, levels, buffer);
  };
}

inline std::vector<ReduceExport> reduceExports() {
  const PairInfo p16s8u{"16s8u", Kind::S16, Kind::U8}, p16s{"16s", Kind::S16, Kind::S16},
      p16u8u{"16u8u", Kind::U16, Kind::U8}, p16u{"16u", Kind::U16, Kind::U16},
      p32f16s{"32f16s", Kind::F32, Kind::S16}, p32f16u{"32f16u", Kind::F32, Kind::U16},
      p32f8u{"32f8u", Kind::F32, Kind::U8}, p8u{"8u", Kind::U8, Kind::U8};
// One token yields both the name string and the function, so these two cannot disagree. P is
// passed separately and must describe the same pair.
#define ZORCC_REDUCE_ROW(pairName, P)                                                                    \
  {"zoriReduceBits_" #pairName "_C1R", P, Layout::C1, wrap(zoriReduceBits_##pairName##_C1R)},           \
      {"zoriReduceBits_" #pairName "_C3R", P, Layout::C3, wrap(zoriReduceBits_##pairName##_C3R)},       \
      {"zoriReduceBits_" #pairName "_C4R", P, Layout::C4, wrap(zoriReduceBits_##pairName##_C4R)},       \
      {"zoriReduceBits_" #pairName "_AC4R", P, Layout::AC4, wrap(zoriReduceBits_##pairName##_AC4R)}
  return {ZORCC_REDUCE_ROW(16s8u, p16s8u),   ZORCC_REDUCE_ROW(16s, p16s),   ZORCC_REDUCE_ROW(16u8u, p16u8u),
          ZORCC_REDUCE_ROW(16u, p16u),       ZORCC_REDUCE_ROW(32f16s, p32f16s), ZORCC_REDUCE_ROW(32f16u, p32f16u),
          ZORCC_REDUCE_ROW(32f8u, p32f8u),   ZORCC_REDUCE_ROW(8u, p8u)};
#undef ZORCC_REDUCE_ROW
}

}  // namespace zorcc::test::depth
