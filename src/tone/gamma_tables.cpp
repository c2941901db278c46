/*
 * Derives both 8-bit pair tables from the single-sample tables at compile time.
 */
#include "tone/gamma_tables.h"

namespace zorcc {
namespace {

constexpr std::array<uint16_t, 65536> pairsOf(const std::array<uint8_t, 256>& table) {
  std::array<uint16_t, 65536> out{};
  // In the inverse table, word 0xFF03 gives 1 | 255 << 8 = 0xFF01.
  for (uint32_t w = 0; w < 65536; ++w) out[w] = uint16_t(table[w & 255] | (table[w >> 8] << 8));
  return out;
}

}  // namespace

constinit const std::array<uint16_t, 65536> GammaFwdPairs8u = pairsOf(GammaFwdTable8u);
constinit const std::array<uint16_t, 65536> GammaInvPairs8u = pairsOf(GammaInvTable8u);

}  // namespace zorcc
