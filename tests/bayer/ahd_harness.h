// Test pictures and guarded calls of the AHD region kernels: the source in
// a guarded plane, the destination with canary pads between its rows, and
// the scratch of exactly the size the kernels may touch, ended by an
// inaccessible page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bayer/ahd/region.h"
#include "bayer/ahd_model.h"
#include "support/call_plane.h"
#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test::ahd {

template <typename T>
inline constexpr int64_t kMaxOf = T(~T(0));

enum class Picture {
  Uniform,   // every sample drawn from the whole range
  Extremes,  // samples 0 and the largest value (the widest distances)
  Photo,     // gradients, an edge and mild noise, colour sites scaled apart
  Ties,      // one level with rare steps of one: many zero window sums
  Middle,    // 96 .. 160 at either depth: no red or blue candidate leaves 0 .. 255
};

inline const char* pictureName(Picture p) {
  switch (p) {
    case Picture::Uniform: return "uniform";
    case Picture::Extremes: return "extremes";
    case Picture::Photo: return "photo";
    case Picture::Ties: return "ties";
    case Picture::Middle: return "middle";
  }
  return "?";
}

// Samples of a W x H mosaic of phase `phase` at the origin.
inline std::vector<int64_t> picture(Picture kind, int32_t w, int32_t h, uint32_t phase, int64_t maxValue,
                                    uint64_t seed) {
  Rng rng(seed);
  std::vector<int64_t> s(size_t(w) * size_t(h));
  const int64_t scale = maxValue / 255;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      int64_t v = 0;
      switch (kind) {
        case Picture::Uniform: v = int64_t(rng.next() % uint64_t(maxValue + 1)); break;
        case Picture::Extremes: v = rng.below(2) ? maxValue : 0; break;
        case Picture::Photo: {
          const int64_t base = 40 + (x * 150) / std::max(w, 1) + (y * 40) / std::max(h, 1);
          const int64_t edge = (2 * x + 3 * y > w + h) ? 60 : 0;
          const ahd_model::Colour c = ahd_model::kLayouts[phase][(x & 1) + 2 * (y & 1)];
          const int64_t siteScale = c == ahd_model::kGreen ? 4 : (c == ahd_model::kRed ? 3 : 2);
          v = std::clamp<int64_t>((base + edge) * siteScale / 4 + int64_t(rng.below(9)) - 4, 0, 255) * scale;
          if (scale > 1) v = std::min(maxValue, v + int64_t(rng.below(uint32_t(scale))));
          break;
        }
        case Picture::Ties: v = (100 + (rng.below(16) == 0 ? 1 : 0)) * scale; break;
        case Picture::Middle: v = 96 + int64_t(rng.below(65)); break;
      }
      s[size_t(y) * size_t(w) + size_t(x)] = v;
    }
  return s;
}

// A source image in a guarded plane, with its model.
template <typename T>
class Source {
 public:
  Source(std::vector<int64_t> samples, int32_t w, int32_t h, uint32_t phase, Flush flush = Flush::End,
         int64_t pad = 0)
      : w_(w), h_(h), phase_(phase), samples_(samples),
        plane_(PlaneShape{int64_t(w) * int64_t(sizeof(T)), h, pad * int64_t(sizeof(T)), 0, flush}),
        model_(std::move(samples), w, h, phase, kMaxOf<T>) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const T v = T(samples_[size_t(y) * size_t(w) + size_t(x)]);
        std::memcpy(plane_.row(y) + size_t(x) * sizeof(T), &v, sizeof(T));
      }
  }

  const T* origin() const { return reinterpret_cast<const T*>(plane_.data()); }
  int32_t step() const { return plane_.step32(); }
  int32_t width() const { return w_; }
  int32_t height() const { return h_; }
  uint32_t phase() const { return phase_; }
  uint32_t phaseAt(int32_t x, int32_t y) const { return ahd_model::phaseAt(phase_, x, y); }
  const ahd_model::Model& model() const { return model_; }
  const std::vector<int64_t>& samples() const { return samples_; }

 private:
  int32_t w_, h_;
  uint32_t phase_;
  std::vector<int64_t> samples_;
  GuardedPlane plane_;
  ahd_model::Model model_;
};

struct RegionOptions {
  int32_t extraPitch = 0;  // scratch samples per row beyond w + 6
  bool oddStep = false;    // one byte more in tmpStep
  int64_t dstPad = 0;      // canary bytes after each destination row
  bool bottomUp = false;   // destination rows bound last first
  int placement = 0;       // destination start against a 16-byte boundary (even at 16 bits)
  uint64_t fillSeed = 1;   // scratch contents before the call
  int64_t phase = -1;      // phase handed to the dispatcher (-1: the one at the origin)
};

struct RegionResult {
  std::vector<int64_t> rgb;  // w x h x 3 samples, top row first
  ::testing::AssertionResult dstIntact = ::testing::AssertionSuccess();
  ::testing::AssertionResult scratchIntact = ::testing::AssertionSuccess();
  std::vector<uint8_t> scratch;  // the scratch after the call
  int64_t pitch = 0;             // scratch row pitch in samples
};

// Bytes a kernel may touch: rows 0 .. 28 of `pitch` samples and w + 2
// samples of row 29.
inline int64_t scratchBytes(int64_t pitch, int32_t w, size_t sampleBytes) {
  return (29 * pitch + w + 2) * int64_t(sampleBytes);
}

template <typename T>
inline void dispatchRegion(const T* src, int32_t srcStep, const RoiRect* rect, T* dst, int32_t dstStep, T* tmp,
                           int32_t tmpStep, AhdPhase phase, int32_t maxX, int32_t maxY) {
  if constexpr (sizeof(T) == 2) {
    AHDRegionDispatch_16u(src, srcStep, rect, dst, dstStep, tmp, tmpStep, phase, maxX, maxY);
  } else {
    AHDRegionDispatch_8u(src, srcStep, rect, dst, dstStep, tmp, tmpStep, phase, maxX, maxY);
  }
}

template <typename T>
RegionResult runRegion(const Source<T>& src, RoiRect rect, const RegionOptions& opt = {}) {
  const int32_t tmpStep = int32_t((rect.width + 6 + opt.extraPitch) * int64_t(sizeof(T))) + (opt.oddStep ? 1 : 0);
  // Rows are tmpStep bytes apart at 8 bits, tmpStep >> 1 samples at 16.
  const int64_t pitch = sizeof(T) == 2 ? tmpStep >> 1 : tmpStep;
  GuardedPlane scratch(scratchBytes(pitch, rect.width, sizeof(T)), 1, 0, 0, Flush::End);
  scratch.fillRandom(opt.fillSeed);
  CallPlane dst(int64_t(rect.width) * 3 * int64_t(sizeof(T)), rect.height,
                PlaneShape{0, 0, opt.dstPad, opt.placement, Flush::None}, opt.bottomUp);
  const AhdPhase phase = opt.phase >= 0 ? AhdPhase(opt.phase) : src.phaseAt(rect.x, rect.y);
  const RoiRect asked = rect;
  dispatchRegion<T>(src.origin(), src.step(), &rect, dst.ptrAs<T>(), dst.step(), scratch.as<T>(), tmpStep, phase,
                    src.width() - 1, src.height() - 1);
  EXPECT_EQ(std::memcmp(&asked, &rect, sizeof rect), 0) << "the rectangle record was changed";
  RegionResult out;
  for (int32_t r = 0; r < rect.height; ++r)
    for (int32_t i = 0; i < rect.width * 3; ++i) out.rgb.push_back(dst.get<T>(r, i));
  out.dstIntact = dst.intact();
  out.scratchIntact = scratch.intact();
  out.scratch = scratch.contents();
  out.pitch = pitch;
  return out;
}

inline std::string describe(const RoiRect& r) {
  std::ostringstream s;
  s << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
  return s.str();
}

// The first pixel where two w-wide RGB rasters differ, as text.
inline ::testing::AssertionResult sameRaster(const std::vector<int64_t>& got, const std::vector<int64_t>& want,
                                             int32_t w) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size();
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i]) {
      const size_t px = i / 3;
      return ::testing::AssertionFailure() << "pixel (" << px % size_t(w) << ", " << px / size_t(w) << ") channel "
                                           << i % 3 << ": " << got[i] << ", expected " << want[i];
    }
  return ::testing::AssertionSuccess();
}

}  // namespace zorcc::test::ahd
