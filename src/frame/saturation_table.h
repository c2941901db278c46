// Clamping of signed intermediate results to 0..255 by one indexed load.
#pragma once

#include <array>
#include <cstdint>

namespace zorcc {

inline constexpr int kSaturationTableSize = 1000;
inline constexpr int kSaturationRampOffset = 370;
inline constexpr int kSaturationMinIndex = -370;
inline constexpr int kSaturationMaxIndex = 629;

namespace detail {
constexpr std::array<uint8_t, kSaturationTableSize> makeSaturationTable() {
  std::array<uint8_t, kSaturationTableSize> t{};
  for (int i = 0; i < kSaturationTableSize; ++i) {
    const int v = i - kSaturationRampOffset;
    t[size_t(i)] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
  }
  return t;
}
}  // namespace detail

// 370 zeros, the ramp 0..255, 374 bytes of 255: one table for the whole
// library.
alignas(64) inline constexpr std::array<uint8_t, kSaturationTableSize> SaturationTable =
    detail::makeSaturationTable();

// Readers hold the address of the ramp's first byte and index it with a
// value in kSaturationMinIndex..kSaturationMaxIndex.
inline const uint8_t* saturationRamp() { return SaturationTable.data() + kSaturationRampOffset; }

}  // namespace zorcc
