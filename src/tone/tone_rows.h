// What the gray, color-twist, gamma and tone-mapping engines share: one
// sample of a row read or written whatever the row's alignment, and the row
// loop that runs every row in groups of 8 and then the rest, top to bottom
// (the result equals a plain loop over the rows).
#pragma once

#include <cstdint>
#include <cstring>

namespace zorcc::tone {

// Sample i of a row.
template <typename T>
inline T sampleAt(const T* row, int64_t i) {
  T v;
  std::memcpy(&v, row + i, sizeof(T));
  return v;
}
template <typename T>
inline void storeSample(T* row, int64_t i, T v) {
  std::memcpy(row + i, &v, sizeof(T));
}

// row(r) for r = 0 .. height - 1.
template <typename Row>
inline void forEachRow(int32_t height, Row&& row) {
  const int64_t groups = height / 8;
  int64_t r = 0;
  for (int64_t g = 0; g < groups; ++g)
    for (int i = 0; i < 8; ++i, ++r) row(r);
  for (; r < height; ++r) row(r);
}

}  // namespace zorcc::tone
