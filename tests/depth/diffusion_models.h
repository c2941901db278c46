// Models of the error-diffusion roles and of the noise tables, written from
// the description of each method: single precision in the order described.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "depth/reduce_bits_harness.h"
#include "depth/reduce_bits_models.h"

namespace zorcc::test::depth {

// The noise generator step by step.
struct NoiseReference {
  uint32_t lcg = 1131199209u, w1, w2, w3;
  int32_t borrow = -1;
  double mean, spread;
  NoiseReference(uint32_t seed, double sum, double diff)
      : w1(seed), w2(seed * 69069u + 1013904243u), w3(seed * 475559465u + 924302730u), mean(sum * 0.5),
        spread(diff * 2.3283064365386963e-10) {}
  double next() {
    lcg = lcg * 69069u + 1013904243u;
    uint32_t t = w2 - w3 + uint32_t(borrow);
    if (int32_t(t) < 0) {
      borrow = -1;
      t -= 18u;
    } else {
      borrow = 0;
    }
    w3 = w2;
    w2 = w1;
    w1 = t;
    return double(int32_t(t + lcg)) * spread + mean;
  }
};

// The two tables of a call with noise, for thresholds from low to high.
struct NoiseModel {
  std::vector<uint32_t> offsets;
  std::vector<float> thresholds;
  NoiseModel(float low, float high) : offsets(1024), thresholds(1024) {
    NoiseReference o(0, 1024.0, 1024.0), t(0, double(low + high), double(high - low));
    for (int i = 0; i < 1024; ++i) {
      offsets[size_t(i)] = uint32_t(std::nearbyint(o.next()));
      thresholds[size_t(i)] = float(t.next());
    }
  }
  float at(uint32_t x, uint32_t y) const {
    return thresholds[(offsets[x & 1023u] + 2u * y + x) & 1023u];
  }
};

// The quantities of a pair: full scale, step and inverse step.
struct PairArithmetic {
  PairInfo p;
  float F, step, inv;
  PairArithmetic(const PairInfo& pair, int32_t n) : p(pair) {
    const float fn = float(n);
    F = fullScaleOf(p.src);
    if (p.src == Kind::F32) {
      step = 1.0f / fn;
      inv = fn;
    } else {
      step = F / fn;
      inv = fn * reciprocalOf(p.src);
    }
  }
  // The destination code of q, truncating or with 0.5 added first.
  int32_t code(float q, bool rounding) const {
    int64_t t;
    if (p.src == Kind::F32) {
      float v = q * (p.dst == Kind::U8 ? 255.0f : 65535.0f);
      if (rounding) v = v + 0.5f;
      t = int64_t(v);
    } else {
      t = int64_t(rounding ? q + 0.5f : q);
      if (p.src != Kind::U8 && p.dst == Kind::U8) t = t >> 8;  // 16-bit to 8-bit: the high byte
    }
    return toDestination(p.dst, t);
  }
};

// Saturation pre-test, quantisation test and mapping of one diffused value;
// returns the error passed on.
inline float diffuseOne(const PairArithmetic& a, float s, float t, float lower, bool rounding, double& out) {
  if (s >= a.F) {
    out = destMax(a.p.dst);
    return 0.0f;
  }
  if (s < lower) {
    out = destMin(a.p.dst);
    return 0.0f;
  }
  const int64_t k = int64_t(s * a.inv);
  const float q0 = float(k) * a.step;
  const float q = t < s - q0 ? q0 + a.step : q0;
  out = a.code(q, rounding);
  return s - q;
}

// Floyd-Steinberg: two rows of errors, 7/16 from the left, 3/16, 5/16 and
// 1/16 from below-left, below and below-right, pulled; the rows run on
// across channel passes: row g of the call (g counting the rows of every
// pass) reads the buffer's row g mod 2 as the row above and writes the other.
// Returns the two error rows as the call leaves them in the scratch, one
// after the other, entries -1 .. w of each.
inline std::vector<float> floydSteinbergModel(const ReduceExport& e, const Image& src, Image& dst, int32_t n,
                                              uint32_t noise) {
  const PairArithmetic a(e.pair, n);
  const bool orderB = e.pair.src == Kind::F32 || (e.pair.src == Kind::S16 && e.pair.dst == Kind::U8);
  const float lower = e.pair.src == Kind::F32 ? 1.1920929e-7f : 0.0f;
  const float base = 0.01f * a.step;
  const NoiseModel tables(float(50 - int32_t(noise)) * base, float(50 + int32_t(noise)) * base);
  const int w = src.w;
  std::vector<float> rows[2] = {std::vector<float>(size_t(w) + 2, 0.0f), std::vector<float>(size_t(w) + 2, 0.0f)};
  int g = 0;
  for (int c = 0; c < converted(e.layout); ++c)
    for (int y = 0; y < src.h; ++y, ++g) {
      const std::vector<float>& above = rows[g & 1];
      std::vector<float>& current = rows[(g + 1) & 1];
      for (int x = 0; x < w; ++x) {
        const float pl = above[size_t(x)], pc = above[size_t(x) + 1], pr = above[size_t(x) + 2];
        const float left = current[size_t(x)];
        const float sum = orderB ? ((5.0f * pc + 7.0f * left) + 3.0f * pr) + pl
                                 : ((3.0f * pr + pl) + 5.0f * pc) + 7.0f * left;
        const float s = sum * 0.0625f + working(e.pair.src, src.at(x, y, c));
        const float t = noise == 0 ? 0.5f * a.step : tables.at(uint32_t(x), uint32_t(y));
        current[size_t(x) + 1] = diffuseOne(a, s, t, lower, orderB, dst.at(x, y, c));
      }
    }
  std::vector<float> out = rows[0];
  out.insert(out.end(), rows[1].begin(), rows[1].end());
  return out;
}

// Jarvis-Judice-Ninke (ditherType 2) and Stucki (3): three rows of errors
// whose roles rotate over every row of every channel pass. Returns the three
// rows as the call leaves them in the scratch, entries -2 .. w + 1 of each.
inline std::vector<float> jjnStuckiModel(const ReduceExport& e, const Image& src, Image& dst, int32_t n,
                                         uint32_t noise, uint32_t dither) {
  const PairArithmetic a(e.pair, n);
  const bool stucki = dither == 3;
  const float wa[5] = {1, stucki ? 2.0f : 3.0f, stucki ? 4.0f : 5.0f, stucki ? 2.0f : 3.0f, 1};
  const float wb[5] = {stucki ? 2.0f : 3.0f, stucki ? 4.0f : 5.0f, stucki ? 8.0f : 7.0f, stucki ? 4.0f : 5.0f,
                       stucki ? 2.0f : 3.0f};
  const float wc[2] = {stucki ? 4.0f : 5.0f, stucki ? 8.0f : 7.0f};
  const float factor = stucki ? 0.023809524f : 0.020833334f;
  const float base = 0.01f * a.step;
  const NoiseModel tables(float(50 - int32_t(noise)) * base, float(50 + int32_t(noise)) * base);
  const int w = src.w;
  std::vector<std::vector<float>> rows(3, std::vector<float>(size_t(w) + 4, 0.0f));
  int g = 0;
  for (int c = 0; c < converted(e.layout); ++c)
    for (int y = 0; y < src.h; ++y, ++g) {
      const std::vector<float>& A = rows[size_t(g % 3)];
      const std::vector<float>& B = rows[size_t((g + 1) % 3)];
      std::vector<float>& C = rows[size_t((g + 2) % 3)];
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(x) + 2;  // entry x
        const float l0 = wc[0] * C[i - 2] + (wb[0] * B[i - 2] + wa[0] * A[i - 2]);
        const float l1 = wc[1] * C[i - 1] + (wb[1] * B[i - 1] + wa[1] * A[i - 1]);
        const float l2 = wb[2] * B[i] + wa[2] * A[i];
        const float l3 = wb[3] * B[i + 1] + wa[3] * A[i + 1];
        float S = (l1 + l3) + (l0 + l2);
        S = S + A[i + 2];
        S = wb[4] * B[i + 2] + S;
        const float v = S * factor + working(e.pair.src, src.at(x, y, c));
        const float t = noise == 0 ? 0.5f * a.step : tables.at(uint32_t(x), uint32_t(y));
        C[i] = diffuseOne(a, v, t, 0.0f, false, dst.at(x, y, c));
      }
    }
  std::vector<float> out;
  for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
  return out;
}

}  // namespace zorcc::test::depth
