// The BT.709 transfer tables as the tests derive them: N h(i / N) with the
// branch chosen on the double i / N, the rest evaluated in long double,
// rounded to single precision and then to the nearest integer, ties to even.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace zorcc::test {

inline long double bt709Forward(double l) {
  return l < 0.018 ? 4.5L * l : 1.099L * std::pow((long double)l, 0.45L) - 0.099L;
}
inline long double bt709Inverse(double v) {
  return v < 0.0812 ? v / 4.5L : std::pow((v + 0.099L) / 1.099L, 1.0L / 0.45L);
}

// N h(i / N) rounded to single precision.
inline float referenceSingle(bool forward, int bits, uint32_t i) {
  const uint32_t n = (1u << bits) - 1;
  const double x = double(i) / double(n);
  return float(n * (forward ? bt709Forward(x) : bt709Inverse(x)));
}

// The whole table of 2^bits entries.
inline std::vector<uint16_t> referenceTable(bool forward, int bits) {
  std::vector<uint16_t> t(size_t(1) << bits);
  for (uint32_t i = 0; i < t.size(); ++i) t[i] = uint16_t(std::nearbyint(referenceSingle(forward, bits, i)));
  return t;
}

// The four tables, made once.
inline const std::vector<uint16_t>& gammaReference(bool forward, int bits) {
  static const std::vector<uint16_t> tables[4] = {referenceTable(true, 8), referenceTable(false, 8),
                                                  referenceTable(true, 16), referenceTable(false, 16)};
  return tables[(bits == 16 ? 2 : 0) + (forward ? 0 : 1)];
}

}  // namespace zorcc::test
