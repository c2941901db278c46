// What the demosaicing tests share: mosaics held as plain numbers, the colour
// of a pixel from the letters of the grid (written from the grid's
// definition, not from the library's phase table), source planes laid out
// to catch reads outside the image, and destination buffers whose every byte
// outside the written pixels is compared.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/call_plane.h"
#include "support/random.h"
#include "zorcc.h"

namespace zorcc::test::bayer {

// The colours of the image origin's 2 x 2 cell: (0, 0), (1, 0), (0, 1), (1, 1).
inline constexpr const char* kGridNames[4] = {"BGGR", "RGGB", "GBRG", "GRBG"};

inline char colourAt(int grid, int64_t c, int64_t r) { return kGridNames[grid][(c & 1) + 2 * (r & 1)]; }

// A one-channel image of W x H samples.
struct Mosaic {
  int64_t W = 0, H = 0;
  std::vector<uint32_t> v;
  Mosaic(int64_t w, int64_t h) : W(w), H(h), v(size_t(w * h), 0) {}
  uint32_t operator()(int64_t c, int64_t r) const {
    EXPECT_TRUE(c >= 0 && c < W && r >= 0 && r < H) << "model reads outside the image at " << c << "," << r;
    return v[size_t(r * W + c)];
  }
  uint32_t& at(int64_t c, int64_t r) { return v[size_t(r * W + c)]; }
};

// How a mosaic's samples are drawn: uniformly over the range, often at the
// ends of the range, or from a few values (so that gradients often tie).
enum class Fill : uint8_t { Uniform, Extremes, FewValues };

inline uint32_t drawSample(Fill fill, uint32_t maxValue, Rng& rng) {
  switch (fill) {
    case Fill::Uniform: return uint32_t(rng.next() % (uint64_t(maxValue) + 1));
    case Fill::Extremes: {
      const uint32_t k = rng.below(6);
      if (k == 0) return 0;
      if (k == 1) return maxValue;
      if (k == 2) return maxValue / 2 + rng.below(2);  // both sides of the sign bit of a lane
      return uint32_t(rng.next() % (uint64_t(maxValue) + 1));
    }
    case Fill::FewValues: {
      const uint32_t values[4] = {0, 1, maxValue / 2 + 1, maxValue};
      return values[rng.below(4)];
    }
  }
  return 0;
}

inline Mosaic randomMosaic(int64_t W, int64_t H, uint32_t maxValue, Fill fill, Rng& rng) {
  Mosaic m(W, H);
  for (auto& s : m.v) s = drawSample(fill, maxValue, rng);
  return m;
}

// A source plane holding a mosaic: placements that put the first or the last
// sample of the image against an inaccessible page, rows without pads (a read
// past a row's end reads the next row's samples and shows in the result),
// bottom-up images with negative steps, and rows with pads.
inline CallPlane sourcePlane(const Mosaic& m, int bytes, int variant, Rng& rng) {
  PlaneShape shape;
  bool bottomUp = false;
  switch (variant % 4) {
    case 0: shape.flush = Flush::Start; break;
    case 1: shape.flush = Flush::End; break;
    case 2:
      shape.flush = rng.below(2) ? Flush::End : Flush::Start;
      bottomUp = true;
      break;
    default:
      shape.placement = int(rng.below(16)) & ~(bytes - 1);
      shape.pad = int64_t(rng.below(20)) * bytes;
      bottomUp = rng.below(2) != 0;
      break;
  }
  CallPlane p(m.W * bytes, m.H, shape, bottomUp);
  for (int64_t r = 0; r < m.H; ++r)
    for (int64_t c = 0; c < m.W; ++c) {
      if (bytes == 1) p.set<uint8_t>(r, c, uint8_t(m(c, r)));
      else p.set<uint16_t>(r, c, uint16_t(m(c, r)));
    }
  return p;
}

// A destination of `rows` rows of `rowSamples` samples with a margin of
// canary bytes before, after and between the rows. expect() patches the
// pixels a call must write into the canary copy; check() compares every byte.
class Destination {
 public:
  Destination(int64_t rowSamples, int64_t rows, int bytes, int64_t padSamples, Rng& rng)
      : bytes_(bytes),
        step_((rowSamples + padSamples) * bytes),
        rows_(rows < 0 ? 0 : rows),
        mem_(size_t(2 * kMargin + step_ * rows_), 0) {
    for (auto& b : mem_) b = rng.byte();
    expected_ = mem_;
  }
  void* origin() { return mem_.data() + kMargin; }
  int64_t step() const { return step_; }
  // Sample k of row j as the call must leave it.
  void expect(int64_t j, int64_t k, uint32_t value) {
    uint8_t* p = expected_.data() + kMargin + j * step_ + k * bytes_;
    if (bytes_ == 1) *p = uint8_t(value);
    else {
      const uint16_t v = uint16_t(value);
      std::memcpy(p, &v, 2);
    }
  }
  uint32_t expectedAt(int64_t j, int64_t k) const { return sampleOf(expected_, j, k); }
  uint32_t actualAt(int64_t j, int64_t k) const { return sampleOf(mem_, j, k); }
  // The first byte that differs from what the call must have left.
  ::testing::AssertionResult check() const {
    for (size_t i = 0; i < mem_.size(); ++i)
      if (mem_[i] != expected_[i]) {
        const int64_t off = int64_t(i) - kMargin;
        const int64_t row = off >= 0 ? off / step_ : -1;
        const int64_t sample = off >= 0 ? off % step_ / bytes_ : off;
        return ::testing::AssertionFailure()
               << "byte " << off << " (row " << row << ", sample " << sample << "): got " << int(mem_[i])
               << ", want " << int(expected_[i]) << (off < 0 || row >= rows_ ? " (outside the rows)" : "");
      }
    return ::testing::AssertionSuccess();
  }

 private:
  static constexpr int64_t kMargin = 64;
  uint32_t sampleOf(const std::vector<uint8_t>& m, int64_t j, int64_t k) const {
    const uint8_t* p = m.data() + kMargin + j * step_ + k * bytes_;
    if (bytes_ == 1) return *p;
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  int bytes_;
  int64_t step_;
  int64_t rows_;
  std::vector<uint8_t> mem_, expected_;
};

inline std::string regionText(int64_t x, int64_t y, int64_t w, int64_t h) {
  return "region {" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
         std::to_string(h) + "}";
}

}  // namespace zorcc::test::bayer
