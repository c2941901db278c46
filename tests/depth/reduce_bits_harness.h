// ReduceBits test support: images of samples held as doubles (every
// sample type converts exactly), guarded source and destination planes, and
// sample generators that favour the values deciding levels and saturation.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "depth/reduce_bits_exports.h"
#include "support/call_plane.h"
#include "support/random.h"
#include "zorcc.h"

namespace zorcc::test::depth {

// An image of w x h pixels of ch samples, as doubles.
struct Image {
  int w = 0, h = 0, ch = 1;
  std::vector<double> v;
  Image() = default;
  Image(int w_, int h_, int ch_) : w(w_), h(h_), ch(ch_), v(size_t(w_) * size_t(h_) * size_t(ch_)) {}
  double& at(int x, int y, int c) { return v[(size_t(y) * size_t(w) + size_t(x)) * size_t(ch) + size_t(c)]; }
  double at(int x, int y, int c) const { return v[(size_t(y) * size_t(w) + size_t(x)) * size_t(ch) + size_t(c)]; }
};

inline double getSample(const CallPlane& p, Kind k, int64_t r, int64_t i) {
  switch (k) {
    case Kind::U8: return p.get<uint8_t>(r, i);
    case Kind::U16: return p.get<uint16_t>(r, i);
    case Kind::S16: return p.get<int16_t>(r, i);
    case Kind::F32: return double(p.get<float>(r, i));
  }
  return 0;
}
inline void setSample(CallPlane& p, Kind k, int64_t r, int64_t i, double v) {
  switch (k) {
    case Kind::U8: p.set<uint8_t>(r, i, uint8_t(v)); break;
    case Kind::U16: p.set<uint16_t>(r, i, uint16_t(v)); break;
    case Kind::S16: p.set<int16_t>(r, i, int16_t(v)); break;
    case Kind::F32: p.set<float>(r, i, float(v)); break;
  }
}
inline Image readImage(const CallPlane& p, Kind k, int w, int h, int ch) {
  Image img(w, h, ch);
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < w * ch; ++i) img.v[size_t(y) * size_t(w * ch) + size_t(i)] = getSample(p, k, y, i);
  return img;
}
inline void writeImage(CallPlane& p, Kind k, const Image& img) {
  for (int y = 0; y < img.h; ++y)
    for (int i = 0; i < img.w * img.ch; ++i) setSample(p, k, y, i, img.v[size_t(y) * size_t(img.w * img.ch) + size_t(i)]);
}

// Samples of a kind, often at the values that decide levels, rounding and
// saturation; float samples include NaN, infinities, -0 and huge values.
inline double drawSample(Kind k, Rng& rng, int32_t n) {
  const uint32_t pick = rng.below(8);
  switch (k) {
    case Kind::U8: {
      if (pick == 0) return rng.extremeByte();
      if (pick == 1) {  // at or next to a level
        const double level = std::floor(double(rng.below(uint32_t(n) + 1)) * 255.0 / n);
        return std::min(255.0, std::max(0.0, level + double(int(rng.below(3)) - 1)));
      }
      return rng.byte();
    }
    case Kind::U16:
    case Kind::S16: {
      const double base = k == Kind::S16 ? -32768.0 : 0.0;
      static constexpr double kEdges[] = {0, 1, 127, 128, 255, 256, 257, 32767, 32768, 32769, 65279, 65534, 65535};
      double u;
      if (pick == 0) u = kEdges[rng.below(sizeof(kEdges) / sizeof(kEdges[0]))];
      else if (pick <= 2) {
        u = std::floor(double(rng.below(uint32_t(n) + 1)) * 65535.0 / n) + double(int(rng.below(5)) - 2);
        u = std::min(65535.0, std::max(0.0, u));
      } else u = double(rng.next() >> 48);
      return u + base;
    }
    case Kind::F32: {
      static const float kEdges[] = {0.0f,   -0.0f,        1.0f,           0.5f,        0.50000006f,
                                     -0.25f, 1.5f,         2.0f,           -1.0f,       1e30f,
                                     -1e30f, 3e9f,         -3e9f,          1e-8f,       1.1920929e-7f,
                                     0.99999994f, 1.0000001f, std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
      if (pick == 0) return double(kEdges[rng.below(sizeof(kEdges) / sizeof(kEdges[0]))]);
      if (pick <= 2) {
        float v = float(rng.below(uint32_t(n) + 1)) / float(n);
        const int nudge = int(rng.below(5)) - 2;
        for (int i = 0; i < std::abs(nudge); ++i) v = std::nextafter(v, nudge > 0 ? 2.0f : -2.0f);
        return double(v);
      }
      return double(float(rng.next() >> 40) / float(1 << 24));
    }
  }
  return 0;
}

inline Image randomImage(Kind k, int w, int h, int ch, Rng& rng, int32_t n) {
  Image img(w, h, ch);
  for (auto& s : img.v) s = drawSample(k, rng, n);
  return img;
}
inline Image randomDestination(Kind k, int w, int h, int ch, Rng& rng) {
  Image img(w, h, ch);
  for (auto& s : img.v) s = double(destMin(k) + int32_t(rng.below(uint32_t(destMax(k) - destMin(k)) + 1)));
  return img;
}

// A plane whose step is a whole number of samples (the dithering roles
// other than the four-channel Bayer ones round other steps down), at any
// placement, padded or not, possibly bottom-up.
inline CallPlane wholeSamplePlane(int64_t rowBytes, int rows, int sampleSize, Rng& rng) {
  PlaneShape shape;
  shape.placement = int(rng.below(16));
  shape.pad = rng.below(3) == 0 ? 0 : int64_t(rng.below(10)) * sampleSize;
  const uint32_t f = rng.below(4);
  shape.flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
  return CallPlane(rowBytes, rows, shape, rng.below(4) == 0);
}

// Two images equal sample for sample (NaN never appears in a destination).
inline ::testing::AssertionResult sameImage(const Image& expected, const Image& actual) {
  for (int y = 0; y < expected.h; ++y)
    for (int x = 0; x < expected.w; ++x)
      for (int c = 0; c < expected.ch; ++c)
        if (expected.at(x, y, c) != actual.at(x, y, c))
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") sample " << c << ": expected "
                                               << expected.at(x, y, c) << ", got " << actual.at(x, y, c);
  return ::testing::AssertionSuccess();
}

}  // namespace zorcc::test::depth
