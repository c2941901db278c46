// Frames for the tests of the filtered two-plane 4:2:0 converters: a luma
// plane and an interleaved chroma plane, and guarded copies of the rows a
// call may read.
#pragma once

#include <cstdint>
#include <vector>

#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test::filtered_frame {

// Frame bands as the converters name them.
enum Band : uint32_t { Top = 1, Middle = 4, Bottom = 16, Whole = 21 };

struct BandSpec {
  Band band;
  int r0;  // first frame row of the band's region
  int h;   // rows of the region
};

struct Frame {
  int width = 0, height = 0;  // as passed
  std::vector<uint8_t> y;     // height rows of width bytes
  std::vector<uint8_t> cbcr;  // height / 2 rows of 2 * (width / 2) bytes

  int cbcrBytes() const { return 2 * (width / 2); }
  int Y(int r, int x) const { return y[size_t(r) * size_t(width) + size_t(x)]; }
  int C(int k, int i) const { return cbcr[size_t(k) * size_t(cbcrBytes()) + size_t(i)]; }

  static Frame random(int width, int height, uint64_t seed) {
    Frame f;
    f.width = width;
    f.height = height;
    Rng rng(seed);
    f.y.resize(size_t(width) * size_t(height));
    f.cbcr.resize(size_t(f.cbcrBytes()) * size_t(height / 2));
    for (auto& v : f.y) v = rng.byte();
    for (auto& v : f.cbcr) v = rng.byte();
    return f;
  }
  static Frame flat(int width, int height, uint8_t luma, uint8_t chroma) {
    Frame f;
    f.width = width;
    f.height = height;
    f.y.assign(size_t(width) * size_t(height), luma);
    f.cbcr.assign(size_t(f.cbcrBytes()) * size_t(height / 2), chroma);
    return f;
  }
};

// A guarded plane holding rows first .. first + count - 1 of `plane` (rows of
// rowBytes bytes) and nothing else, so that reading any other row of the
// frame faults or lands on canaries.
inline GuardedPlane copyRows(const std::vector<uint8_t>& plane, int64_t rowBytes, int64_t first,
                             int64_t count, int64_t pad, Flush flush, int placement = 0) {
  GuardedPlane g(PlaneShape{rowBytes, count, pad, placement, flush});
  for (int64_t r = 0; r < count; ++r)
    for (int64_t i = 0; i < rowBytes; ++i) g.row(r)[i] = plane[size_t((first + r) * rowBytes + i)];
  return g;
}

inline uint8_t sat(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
inline uint8_t R(int p, int q) { return uint8_t((p + q + 1) >> 1); }
inline uint8_t T(int p, int q) { return uint8_t((p + q) >> 1); }
inline uint8_t P(int u, int m, int d) { return R(R(d, m), R(u, m)); }
inline uint8_t Q(int u, int m, int d) { return R(R(u, d), m); }
inline uint8_t S(int u, int m, int d) { return uint8_t((u + 2 * m + d) >> 2); }
inline uint8_t B(int u, int m, int d) { return sat((u + 2 * m + d + 4) >> 2); }

}  // namespace zorcc::test::filtered_frame
