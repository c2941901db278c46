// The model of the ordered-dither roles, written from their description:
// the 4x4 matrix M/15, the threshold of a pixel with or without noise, the
// quantisation test and the mapping of each role.
#pragma once

#include <cmath>
#include <cstdint>

#include "depth/diffusion_models.h"
#include "depth/reduce_bits_harness.h"

namespace zorcc::test::depth {

inline constexpr int kBayerM[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The threshold of pixel (x, y): M/15 times the step, or with noise the
// table's value added to M/15 first and the sum times the step.
struct OrderedThresholds {
  PairArithmetic a;
  uint32_t noise;
  NoiseModel tables;
  OrderedThresholds(const PairInfo& p, int32_t n, uint32_t noise_)
      : a(p, n), noise(noise_), tables(float(-int32_t(noise_)) * 0.01f, float(noise_) * 0.01f) {}
  float at(int x, int y) const {
    const float m = float(kBayerM[y & 3][x & 3]) / 15.0f;
    return noise == 0 ? m * a.step : (m + tables.at(uint32_t(x), uint32_t(y))) * a.step;
  }
};

// Bayer roles: C1, C3 and AC4 map with 0.5 under noise for 16s8u (added to
// q0 before the step) and the float sources; C4 truncates always.
inline void orderedModel(const ReduceExport& e, const Image& src, Image& dst, int32_t n, uint32_t noise) {
  const OrderedThresholds thresholds(e.pair, n, noise);
  const PairArithmetic& a = thresholds.a;
  const bool noiseMapping = noise != 0 && e.layout != Layout::C4;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      const float T = thresholds.at(x, y);
      for (int c = 0; c < converted(e.layout); ++c) {
        const double sample = src.at(x, y, c);
        if (e.pair.src == Kind::F32) {
          const float v = float(sample);
          if (std::isnan(v) || v <= -1.0f) {
            dst.at(x, y, c) = destMin(e.pair.dst);
            continue;
          }
          if (v >= 2.0f) {
            dst.at(x, y, c) = destMax(e.pair.dst);
            continue;
          }
        }
        const float s = working(e.pair.src, sample);
        const int64_t k = int64_t(s * a.inv);
        const float q0 = float(k) * a.step;
        const float u = T < s - q0 ? a.step : 0.0f;
        const float q = u + q0;
        int32_t code;
        if (noiseMapping && e.pair.src == Kind::S16 && e.pair.dst == Kind::U8)
          code = toDestination(e.pair.dst, int64_t((q0 + 0.5f) + u) >> 8);
        else code = a.code(q, noiseMapping && e.pair.src == Kind::F32);
        dst.at(x, y, c) = code;
      }
    }
}

}  // namespace zorcc::test::depth
