// Pixel-order rows of the CIE conversions that walk rows by byte steps as
// given, so that a row may start at any byte: the groups load and store as
// the shared sides do, single pixels through byte copies.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/rows.h"
#include "hue_cie/color_sides.h"

namespace zorcc::hue {

template <typename T>
inline T readSample(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}
template <typename T>
inline void writeSample(void* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

template <typename T, int Ch, bool Reversed = false, Fourth F = Fourth::None>
struct ByteRowSource : PixelSource<T, Ch, Reversed, F> {
  Pixel<T> at(int32_t x) const {
    const auto* s = reinterpret_cast<const uint8_t*>(this->p) + int64_t(x) * Ch * int64_t(sizeof(T));
    Pixel<T> px{};
    for (int c = 0; c < 3; ++c) px.c[c] = toValue(readSample<T>(s + (Reversed ? 2 - c : c) * int(sizeof(T))));
    if constexpr (F == Fourth::Alpha) px.c[3] = toValue(readSample<T>(s + 3 * int(sizeof(T))));
    return px;
  }
};

template <typename T, int Ch, bool Reversed = false, Fourth F = Fourth::None>
struct ByteRowDestination : PixelDestination<T, Ch, Reversed, F> {
  void put(int32_t x, const Pixel<T>& px) const {
    auto* d = reinterpret_cast<uint8_t*>(this->p) + int64_t(x) * Ch * int64_t(sizeof(T));
    for (int c = 0; c < 3; ++c) writeSample<T>(d + (Reversed ? 2 - c : c) * int(sizeof(T)), fromValue<T>(px.c[c]));
    if constexpr (F == Fourth::Alpha) writeSample<T>(d + 3 * int(sizeof(T)), fromValue<T>(px.c[3]));
  }
};

template <typename T, int Ch, bool R, Fourth F>
struct SideSample<ByteRowSource<T, Ch, R, F>> {
  using type = T;
};
template <typename T, int Ch, bool R, Fourth F>
struct SideSample<ByteRowDestination<T, Ch, R, F>> {
  using type = T;
};

// Every row of the region through convertRow<Form, Group>, rows `srcStep`
// and `dstStep` bytes apart, top to bottom.
template <typename Form, int Group, typename Src, typename Dst, typename S, typename D>
inline void byteStepRows(const S* src, int32_t srcStep, D* dst, int32_t dstStep, RoiSize roi) {
  for (int32_t r = 0; r < roi.height; ++r)
    convertRow<Form, Group>(Src{{rowAt(src, srcStep, r)}}, Dst{{rowAt(dst, dstStep, r)}}, roi.width);
}

}  // namespace zorcc::hue
