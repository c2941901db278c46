// The v210 packing and the arithmetic of its readers: the fields of a
// V210Group, the single-precision color step with its two groupings of
// green, the half-up rounding, and the Pixel565 layout.
#pragma once

#include <cstdint>

#include "frame/simd_float.h"

namespace zorcc::v210 {

// V210Group: four little-endian 32-bit words carrying six pixels, three
// 10-bit fields a word at bits 0-9, 10-19 and 20-29 (bits 30-31 ignored):
//   word 0: Cb0 Y0 Cr0   word 1: Y1 Cb1 Y2   word 2: Cr1 Y3 Cb2   word 3: Y4 Cr2 Y5
// Pixels 2k and 2k+1 share Cb_k and Cr_k.
struct FieldAt {
  int word, slot;  // slot 0, 1, 2: bits 0-9, 10-19, 20-29
};
inline constexpr FieldAt kLumaAt[6] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}, {3, 0}, {3, 2}};
inline constexpr FieldAt kCbAt[3] = {{0, 0}, {1, 1}, {2, 2}};
inline constexpr FieldAt kCrAt[3] = {{0, 2}, {2, 0}, {3, 1}};
constexpr int kGroupPixels = 6;
constexpr int kGroupWords = 4;

// Words of a group that its first n pixels (1..5) read.
constexpr int wordsForPixels(int n) { return n <= 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : n <= 4 ? 3 : 4; }

constexpr int32_t field(uint32_t word, int slot) { return int32_t((word >> (10 * slot)) & 0x3FFu); }
constexpr int32_t fieldOf(const uint32_t* group, FieldAt f) { return field(group[f.word], f.slot); }

// The color step's constants (nearest single-precision values).
constexpr float kCrToR = 1.54f;
constexpr float kCbToB = 1.816f;
constexpr float kCbToG = -0.183f;
constexpr float kCrToG = -0.459f;
constexpr int32_t kChromaZero = 512;

// Which sum green takes: Y + ((-0.459 Cr') + (-0.183 Cb')) for every pixel
// but the last of a row of odd width, which takes
// (Y + (-0.183 Cb')) + (-0.459 Cr'). The two can round apart.
enum class GreenSum : uint8_t { ChromaTermsFirst, LumaFirst };

// Truncated toward zero, plus 1 when the fraction is at least 0.5; a
// negative value keeps its truncated value. The fraction v - trunc(v) is
// exact in single precision.
inline int32_t roundHalfUp(float v) {
  const int32_t t = simd::truncToInt32(v);
  return t + (v - float(t) >= 0.5f ? 1 : 0);
}

// R, G, B of one pixel after rounding, in the units of the 10-bit samples
// (no luma offset removed), before clamping.
struct Rgb10 {
  int32_t r, g, b;
  friend constexpr bool operator==(const Rgb10&, const Rgb10&) = default;
};

inline Rgb10 V210Color(int32_t y, int32_t cb, int32_t cr, GreenSum sum) {
  const float fy = float(y), fcb = float(cb - kChromaZero), fcr = float(cr - kChromaZero);
  const float r = fy + kCrToR * fcr;
  const float b = fy + kCbToB * fcb;
  const float g = sum == GreenSum::ChromaTermsFirst ? fy + (kCrToG * fcr + kCbToG * fcb)
                                                    : (fy + kCbToG * fcb) + kCrToG * fcr;
  return {roundHalfUp(r), roundHalfUp(g), roundHalfUp(b)};
}

// Pixel565: a 5-bit field in bits 11-15, G in bits 5-10, a 5-bit field in
// bits 0-4. A 10-bit result reaches its field clamped to 0..1023 and with
// its top bits kept: value >> 5 for the 5-bit fields, value >> 4 for G.
enum class Order565 : uint8_t { RHigh, BHigh };

constexpr int32_t clamp10(int32_t v) { return v < 0 ? 0 : v > 1023 ? 1023 : v; }
constexpr uint16_t Pixel565(Rgb10 v, Order565 order) {
  const int32_t r = clamp10(v.r) >> 5, g = clamp10(v.g) >> 4, b = clamp10(v.b) >> 5;
  const int32_t high = order == Order565::RHigh ? r : b, low = order == Order565::RHigh ? b : r;
  return uint16_t(high << 11 | g << 5 | low);
}

}  // namespace zorcc::v210
