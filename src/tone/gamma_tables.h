// The BT.709 transfer tables of the 8-bit and 16-bit gamma corrections.
//
// Forward f(L) = 4.5 L below L = 0.018, else 1.099 L^0.45 - 0.099; inverse
// g(V) = V / 4.5 below V = 0.0812 (not 4.5 x 0.018 = 0.081), else
// ((V + 0.099) / 1.099)^(1 / 0.45). Neither is continuous at its switch.
// Entry i of a table with N = 2^bits - 1 is N h(i / N) evaluated in double
// precision (the branch chosen on the double i / N), rounded to single
// precision and then to the nearest integer, ties to even: the single
// rounding turns values within its reach of a half into exact halves, which
// then round to even (16-bit forward entry 41 is 184.50000000000003 in
// double and becomes 184).
//
// The 8-bit forward table is the library's one BT.709 table of 8-bit codes;
// the 16-bit tables are generated data (scripts/gamma_tables.py). The pair
// tables serve the unrolled rows: entry (b1 << 8) | b0 holds the results of
// the samples b0 and b1 in the same byte order, so two adjacent samples
// loaded as one little-endian 16-bit word give their two results in one
// lookup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/bt709_gamma_table.h"

namespace zorcc {

namespace gamma_tables {
constexpr std::array<uint8_t, 256> narrowed(const std::array<uint32_t, 256>& wide) {
  std::array<uint8_t, 256> out{};
  for (std::size_t i = 0; i < 256; ++i) out[i] = uint8_t(wide[i]);
  return out;
}
}  // namespace gamma_tables

inline constexpr std::array<uint8_t, 256> GammaFwdTable8u = gamma_tables::narrowed(Bt709GammaTable);

inline constexpr std::array<uint8_t, 256> GammaInvTable8u = {
      0,   0,   0,   1,   1,   1,   1,   2,   2,   2,   2,   2,   3,   3,   3,   3,
      4,   4,   4,   4,   4,   5,   5,   5,   5,   6,   6,   6,   6,   7,   7,   7,
      7,   8,   8,   8,   9,   9,   9,  10,  10,  10,  11,  11,  11,  12,  12,  13,
     13,  13,  14,  14,  15,  15,  15,  16,  16,  17,  17,  18,  18,  19,  19,  20,
     20,  21,  21,  22,  22,  23,  23,  24,  24,  25,  25,  26,  27,  27,  28,  28,
     29,  30,  30,  31,  31,  32,  33,  33,  34,  35,  35,  36,  37,  37,  38,  39,
     40,  40,  41,  42,  43,  43,  44,  45,  46,  46,  47,  48,  49,  50,  51,  51,
     52,  53,  54,  55,  56,  57,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,
     67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,
     83,  84,  85,  86,  88,  89,  90,  91,  92,  93,  94,  96,  97,  98,  99, 100,
    102, 103, 104, 105, 107, 108, 109, 110, 112, 113, 114, 116, 117, 118, 119, 121,
    122, 124, 125, 126, 128, 129, 130, 132, 133, 135, 136, 138, 139, 140, 142, 143,
    145, 146, 148, 149, 151, 152, 154, 155, 157, 158, 160, 162, 163, 165, 166, 168,
    170, 171, 173, 174, 176, 178, 179, 181, 183, 184, 186, 188, 190, 191, 193, 195,
    197, 198, 200, 202, 204, 205, 207, 209, 211, 213, 214, 216, 218, 220, 222, 224,
    226, 228, 229, 231, 233, 235, 237, 239, 241, 243, 245, 247, 249, 251, 253, 255,
};

extern const std::array<uint16_t, 65536> GammaFwdTable16u;
extern const std::array<uint16_t, 65536> GammaInvTable16u;

extern const std::array<uint16_t, 65536> GammaFwdPairs8u;
extern const std::array<uint16_t, 65536> GammaInvPairs8u;

}  // namespace zorcc
