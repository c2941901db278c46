// PhotoYCC both ways: the worked values of every form, every export against
// the per-pixel model (which pixels take the blocks and which the scalar
// form) over widths that reach every tail, heights, placements, padded and
// bottom-up steps with guarded planes, the float types under every rounding
// mode; byte steps that are not whole samples; exhaustive 8-bit sweeps and
// a double-precision reference of the published model; check orders; no
// allocation.
#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "hue_cie/color_harness.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "support/sweep.h"
#include "yuv/photoycc_model.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using color::Args;
using color::Export;
using color::inGroups;
using color::Shape;
using color::Tri;
using ycc::Path;

template <typename T>
using Fn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);

// ---------------------------------------------------------------------------
// One-row calls
// ---------------------------------------------------------------------------

// Converts `pixels` as one row of a C3 or AC4 image.
template <typename T>
std::vector<Tri<T>> convertRow(Fn<T> fn, const std::vector<Tri<T>>& pixels, int channels = 3) {
  std::vector<T> src(pixels.size() * size_t(channels), T(0)), dst(src.size(), T(0));
  for (size_t i = 0; i < pixels.size(); ++i)
    for (size_t c = 0; c < 3; ++c) src[i * size_t(channels) + c] = pixels[i][c];
  const int32_t bytes = int32_t(src.size() * sizeof(T));
  EXPECT_EQ(fn(src.data(), bytes, dst.data(), bytes, RoiSize{int32_t(pixels.size()), 1}), StatusOk);
  std::vector<Tri<T>> out(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    for (size_t c = 0; c < 3; ++c) out[i][c] = dst[i * size_t(channels) + c];
  return out;
}

// A pixel through the scalar form (a row of one) and through a block (the
// first of a row of `group` copies).
template <typename T>
struct BothPaths {
  Tri<T> tail, block;
};
template <typename T>
BothPaths<T> bothPaths(Fn<T> fn, const Tri<T>& px, int group, int channels = 3) {
  return {convertRow(fn, {px}, channels)[0], convertRow(fn, std::vector<Tri<T>>(size_t(group), px), channels)[0]};
}

template <typename T>
struct Worked {
  Tri<T> in, block, tail;
};

// Every worked case through the C3 export (block of `group3`) and the AC4
// export (block of 4).
template <typename T>
void expectWorked(Fn<T> c3, Fn<T> ac4, int group3, const std::vector<Worked<T>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(color::show(c.in));
    const BothPaths<T> three = bothPaths(c3, c.in, group3), four = bothPaths(ac4, c.in, 4, 4);
    EXPECT_EQ(three.block, c.block);
    EXPECT_EQ(three.tail, c.tail);
    EXPECT_EQ(four.block, c.block);
    EXPECT_EQ(four.tail, c.tail);
  }
}

TEST(PhotoYccWorked, RgbToYcc8u) {
  expectWorked<uint8_t>(zoriRGBToYCC_8u_C3R, zoriRGBToYCC_8u_AC4R, 8,
                        {
                            {{0, 0, 0}, {0, 156, 137}, {0, 156, 137}},
                            {{255, 255, 255}, {181, 156, 137}, {181, 156, 137}},
                            {{255, 0, 0}, {54, 122, 232}, {54, 122, 232}},
                            {{0, 0, 255}, {20, 254, 121}, {20, 254, 121}},
                            {{0, 255, 255}, {127, 189, 41}, {127, 189, 41}},
                            {{0, 255, 0}, {106, 90, 57}, {106, 90, 57}},
                            // The two forms floor at different points: the
                            // block form's luma runs higher on some grays, its
                            // chroma on some colors.
                            {{87, 87, 87}, {62, 156, 137}, {61, 156, 137}},
                            {{0, 17, 187}, {22, 224, 120}, {22, 223, 120}},
                        });
}

TEST(PhotoYccWorked, RgbToYcc16u16s) {
  const std::vector<Worked<uint16_t>> cases = {
      {{0, 0, 0}, {0, 40092, 35209}, {0, 40092, 35209}},
      {{65535, 65535, 65535}, {46744, 40092, 35209}, {46744, 40092, 35209}},
      {{0, 65535, 0}, {27439, 23286, 14746}, {27439, 23286, 14747}},
      {{65535, 0, 0}, {13976, 31532, 59646}, {13976, 31532, 59645}},
      {{0, 0, 65535}, {5329, 65458, 31235}, {5329, 65458, 31235}},
      // Y = 0.50000006 rounds to 1 in the block; the tail's half-up term is
      // 0.49999, so 0.49999 + 0.5000004 truncates to 0, and 680.99994 to 680.
      {{0, 1, 1}, {1, 40092, 35209}, {0, 40092, 35209}},
      {{87, 1581, 0}, {680, 39675, 34748}, {680, 39675, 34748}},
  };
  expectWorked<uint16_t>(zoriRGBToYCC_16u_C3R, zoriRGBToYCC_16u_AC4R, 4, cases);
  // 16s: black and white; the blocks are the 16u blocks of sample + 32768.
  expectWorked<int16_t>(zoriRGBToYCC_16s_C3R, zoriRGBToYCC_16s_AC4R, 4,
                        {
                            {{-32768, -32768, -32768}, {-32768, 7324, 2441}, {-32768, 7324, 2441}},
                            {{32767, 32767, 32767}, {13976, 7324, 2441}, {13976, 7324, 2441}},
                            // Y = 0.7132668 * 0.701 + 0.49999 = 0.99999 in the tail.
                            {{-32768, -32767, -32767}, {-32767, 7324, 2441}, {-32768, 7324, 2441}},
                        });
  for (const auto& c : cases) {
    const Tri<int16_t> in{int16_t(c.in[0] - 32768), int16_t(c.in[1] - 32768), int16_t(c.in[2] - 32768)};
    const auto got = bothPaths<int16_t>(zoriRGBToYCC_16s_C3R, in, 4);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(got.block[k], c.block[k] - 32768) << color::show(in);
  }
  // The 16s tail is the half-up luma-difference form, not the 16u matrix:
  // pure green's C2 is 14746.98 there and 14747.05 in the 16u tail.
  EXPECT_EQ(bothPaths<int16_t>(zoriRGBToYCC_16s_C3R, {-32768, 32767, -32768}, 4).tail,
            (Tri<int16_t>{27439 - 32768, 23286 - 32768, 14746 - 32768}));
}

TEST(PhotoYccWorked, RgbToYcc32f) {
  for (Fn<float> fn : {zoriRGBToYCC_32f_C3R, zoriRGBToYCC_32f_AC4R}) {
    const int ch = fn == zoriRGBToYCC_32f_C3R ? 3 : 4;
    const auto v = convertRow<float>(fn, {{0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {0, 0, -1}}, ch);
    EXPECT_EQ(v[0], (Tri<float>{0.0f, 0.6117647f, 0.5372549f}));
    EXPECT_FLOAT_EQ(v[1][0], 0.7132668f);
    EXPECT_FLOAT_EQ(v[1][1], 0.6117647f);
    EXPECT_FLOAT_EQ(v[1][2], 0.5372549f);
    // Nothing is clamped; C2 takes the slope 0.53192.
    EXPECT_FLOAT_EQ(v[2][0], 0.7132668f * 0.598f);
    EXPECT_FLOAT_EQ(v[2][2], 0.53192f * (2.0f - 0.598f) + 0.5372549f);
    EXPECT_FLOAT_EQ(v[3][1], 0.4368627f * (-1.0f + 0.114f) + 0.6117647f);
    EXPECT_LT(v[3][0], 0.0f);
  }
}

TEST(PhotoYccWorked, YccToRgb8u) {
  expectWorked<uint8_t>(zoriYCCToRGB_8u_C3R, zoriYCCToRGB_8u_AC4R, 8,
                        {
                            {{0, 156, 137}, {0, 0, 0}, {0, 0, 0}},
                            {{181, 156, 137}, {245, 245, 245}, {245, 245, 245}},
                            {{255, 156, 137}, {255, 255, 255}, {255, 255, 255}},
                            {{0, 0, 0}, {0, 194, 0}, {0, 194, 0}},
                            {{255, 255, 255}, {255, 194, 255}, {255, 194, 255}},
                            {{0, 0, 27}, {0, 168, 0}, {0, 169, 0}},
                        });
}

TEST(PhotoYccWorked, YccToRgb16u16s32f) {
  expectWorked<uint16_t>(zoriYCCToRGB_16u_C3R, zoriYCCToRGB_16u_AC4R, 4,
                         {
                             {{0, 40092, 35209}, {0, 0, 0}, {0, 0, 0}},
                             {{46744, 40092, 35209}, {63497, 63497, 63497}, {63497, 63497, 63497}},
                             {{0, 0, 0}, {0, 49894, 0}, {0, 49894, 0}},
                             {{65535, 65535, 65535}, {65535, 49959, 65535}, {65535, 49959, 65535}},
                             // Rounded to nearest in the blocks, half up after
                             // truncation in the tail: 1.3584 * 3 = 4.0752
                             // and 1.3584 * 1 + 0.49999 = 1.85839.
                             {{3, 40092, 35209}, {4, 4, 4}, {4, 4, 4}},
                             {{1, 40092, 35209}, {1, 1, 1}, {1, 1, 1}},
                             // R is 112.5 in the block (ties to even) and
                             // 112.99998 in the tail (0.49999, not 0.5).
                             {{115, 40092, 35185}, {112, 178, 156}, {112, 178, 156}},
                         });
  expectWorked<int16_t>(zoriYCCToRGB_16s_C3R, zoriYCCToRGB_16s_AC4R, 4,
                        {
                            {{-32768, 7324, 2441}, {-32768, -32768, -32768}, {-32768, -32768, -32768}},
                            {{13976, 7324, 2441}, {30729, 30729, 30729}, {30729, 30729, 30729}},
                            {{32767, 32767, 32767}, {32767, 17190, 32767}, {32767, 17190, 32767}},
                            // Truncated without a rounding term: 1.3584 * 1 gives 1.
                            {{-32767, 7324, 2441}, {-32767, -32767, -32767}, {-32767, -32767, -32767}},
                        });
  const auto f = convertRow<float>(zoriYCCToRGB_32f_C3R,
                                   {{0, 0.6117647f, 0.5372549f}, {0.7132668f, 0.6117647f, 0.5372549f}, {1, 1, 1},
                                    {0, 0, 0}});
  for (float v : f[0]) EXPECT_NEAR(v, 0.0f, 1e-6f);
  for (float v : f[1]) EXPECT_NEAR(v, 0.9689f, 1e-4f);
  // Results above 1 become 1, below 0 become 0.
  EXPECT_EQ(f[2][0], 1.0f);
  EXPECT_EQ(f[2][2], 1.0f);
  EXPECT_EQ(f[3][0], 0.0f);
  EXPECT_EQ(f[3][2], 0.0f);
  EXPECT_FLOAT_EQ(f[3][1], 0.194f * 1.356833f + 0.509f * 0.9786098f);
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

template <typename T>
Export<T> thin(const char* name, Fn<T> fn, int channels, color::Model<T> model) {
  Export<T> e;
  e.name = name;
  e.src = e.dst = channels == 3 ? Shape::C3 : Shape::AC4;
  e.call = [fn](const Args<T>& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); };
  e.model = std::move(model);
  return e;
}

// The first group * floor(width / group) pixels of a row in the block form.
template <typename T>
color::Model<T> forwardModel(int group) {
  return [group](const Tri<T>& in, int32_t x, int32_t w) {
    return ycc::rgbToYcc<T>(in, inGroups(x, w, group) ? Path::Block : Path::Tail);
  };
}
template <typename T>
color::Model<T> inverseModel(int group) {
  return [group](const Tri<T>& in, int32_t x, int32_t w) {
    return ycc::yccToRgb<T>(in, inGroups(x, w, group) ? Path::Block : Path::Tail);
  };
}

template <typename T>
std::vector<Export<T>> forwardTable(Fn<T> c3, Fn<T> ac4, const std::string& type, int group3) {
  return {thin<T>(("zoriRGBToYCC_" + type + "_C3R").c_str(), c3, 3, forwardModel<T>(group3)),
          thin<T>(("zoriRGBToYCC_" + type + "_AC4R").c_str(), ac4, 4, forwardModel<T>(4))};
}
template <typename T>
std::vector<Export<T>> inverseTable(Fn<T> c3, Fn<T> ac4, const std::string& type, int group3) {
  return {thin<T>(("zoriYCCToRGB_" + type + "_C3R").c_str(), c3, 3, inverseModel<T>(group3)),
          thin<T>(("zoriYCCToRGB_" + type + "_AC4R").c_str(), ac4, 4, inverseModel<T>(4))};
}

// Float samples: mostly 0..1, with values outside it, signed zeros,
// infinities and NaN.
float drawFloat(Rng& rng) {
  static const float kSpecial[] = {-0.0f,
                                   0.0f,
                                   1.0f,
                                   -0.5f,
                                   1.75f,
                                   3.0e5f,
                                   1.0e-40f,
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN(),
                                   0.6117647f,
                                   0.5372549f};
  if (rng.below(6) == 0) return kSpecial[rng.below(sizeof(kSpecial) / sizeof(kSpecial[0]))];
  return float(rng.next() >> 40) * (1.0f / 16777216.0f);
}

// Sets the MXCSR rounding field for its lifetime and restores the register.
class RoundingMode {
 public:
  explicit RoundingMode(unsigned mode) : saved_(_mm_getcsr()) { _MM_SET_ROUNDING_MODE(mode); }
  ~RoundingMode() { _mm_setcsr(saved_); }
  RoundingMode(const RoundingMode&) = delete;
  RoundingMode& operator=(const RoundingMode&) = delete;

 private:
  unsigned saved_;
};

struct NamedMode {
  unsigned mode;
  const char* name;
};
constexpr NamedMode kModes[] = {{_MM_ROUND_NEAREST, "nearest"},
                                {_MM_ROUND_DOWN, "down"},
                                {_MM_ROUND_UP, "up"},
                                {_MM_ROUND_TOWARD_ZERO, "toward zero"}};

TEST(PhotoYccExports, EightBitMatchModel) {
  color::runTable<uint8_t>(forwardTable<uint8_t>(zoriRGBToYCC_8u_C3R, zoriRGBToYCC_8u_AC4R, "8u", 8));
  color::runTable<uint8_t>(inverseTable<uint8_t>(zoriYCCToRGB_8u_C3R, zoriYCCToRGB_8u_AC4R, "8u", 8));
}

// The block paths round in the current mode and every float step rounds in
// it too: the model follows the same mode, so they agree in each.
TEST(PhotoYccExports, SixteenBitAndFloatMatchModelInEveryRoundingMode) {
  const unsigned before = _mm_getcsr();
  for (const NamedMode& m : kModes) {
    SCOPED_TRACE(m.name);
    const RoundingMode mode(m.mode);
    color::runTable<uint16_t>(forwardTable<uint16_t>(zoriRGBToYCC_16u_C3R, zoriRGBToYCC_16u_AC4R, "16u", 4));
    color::runTable<uint16_t>(inverseTable<uint16_t>(zoriYCCToRGB_16u_C3R, zoriYCCToRGB_16u_AC4R, "16u", 4));
    color::runTable<int16_t>(forwardTable<int16_t>(zoriRGBToYCC_16s_C3R, zoriRGBToYCC_16s_AC4R, "16s", 4));
    color::runTable<int16_t>(inverseTable<int16_t>(zoriYCCToRGB_16s_C3R, zoriYCCToRGB_16s_AC4R, "16s", 4));
    color::runTable<float>(forwardTable<float>(zoriRGBToYCC_32f_C3R, zoriRGBToYCC_32f_AC4R, "32f", 4), drawFloat);
    color::runTable<float>(inverseTable<float>(zoriYCCToRGB_32f_C3R, zoriYCCToRGB_32f_AC4R, "32f", 4), drawFloat);
    EXPECT_EQ(_mm_getcsr() & _MM_ROUND_MASK, m.mode) << "the export changed the rounding mode";
  }
  EXPECT_EQ(_mm_getcsr() & _MM_ROUND_MASK, before & _MM_ROUND_MASK);
}

// 16-bit and 32f steps count whole samples: a byte step that is not a
// multiple of the sample size is rounded down (toward minus infinity, so a
// bottom-up step of -(2k + 1) bytes walks k + 1 samples a row).
template <typename T>
void expectStepsRoundDown(Fn<T> fn, int channels) {
  SCOPED_TRACE(channels);
  constexpr int32_t w = 7, h = 3;
  const int32_t rowBytes = channels * w * int32_t(sizeof(T)), size = int32_t(sizeof(T));
  Rng rng(seedOf("photoycc steps"));
  // Source and destination steps: a sample and a byte of pad, a byte short
  // of a sample of pad; and the same bottom-up.
  for (const bool bottomUp : {false, true}) {
    SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
    const int32_t srcStep = (rowBytes + size + 1) * (bottomUp ? -1 : 1);
    const int32_t dstStep = (rowBytes + size - 1) * (bottomUp ? -1 : 1);
    const int64_t srcRow = srcStep >= 0 ? srcStep / size : -((-srcStep + size - 1) / size);
    const int64_t dstRow = dstStep >= 0 ? dstStep / size : -((-dstStep + size - 1) / size);
    const size_t samples = size_t(h) * size_t(channels * w + 2);
    std::vector<T> src(samples), dst(samples, T(0)), ref(samples, T(0));
    for (auto& v : src) v = color::drawSample<T>(rng);
    const size_t srcTop = bottomUp ? size_t(-srcRow * (h - 1)) : 0, dstTop = bottomUp ? size_t(-dstRow * (h - 1)) : 0;
    ASSERT_EQ(fn(src.data() + srcTop, srcStep, dst.data() + dstTop, dstStep, RoiSize{w, h}), StatusOk);
    // The same rows as one-row calls at the rounded-down offsets.
    for (int64_t r = 0; r < h; ++r)
      ASSERT_EQ(fn(src.data() + srcTop + r * srcRow, 0, ref.data() + dstTop + r * dstRow, 0, RoiSize{w, 1}), StatusOk);
    for (size_t i = 0; i < dst.size(); ++i) ASSERT_TRUE(color::sameSample(dst[i], ref[i])) << i;
  }
}

TEST(PhotoYccExports, WideStepsRoundDownToWholeSamples) {
  expectStepsRoundDown<uint16_t>(zoriRGBToYCC_16u_C3R, 3);
  expectStepsRoundDown<uint16_t>(zoriRGBToYCC_16u_AC4R, 4);
  expectStepsRoundDown<int16_t>(zoriRGBToYCC_16s_C3R, 3);
  expectStepsRoundDown<float>(zoriRGBToYCC_32f_AC4R, 4);
  expectStepsRoundDown<uint16_t>(zoriYCCToRGB_16u_C3R, 3);
  expectStepsRoundDown<int16_t>(zoriYCCToRGB_16s_AC4R, 4);
  expectStepsRoundDown<float>(zoriYCCToRGB_32f_C3R, 3);
}

// ---------------------------------------------------------------------------
// Exhaustive 8-bit sweeps and the published model
// ---------------------------------------------------------------------------

// Every 8-bit triple in one image of `width` pixels per row (the last row
// padded with zeros).
std::vector<uint8_t> everyTriple(int32_t width, int32_t& height) {
  height = int32_t(((1 << 24) + width - 1) / width);
  std::vector<uint8_t> img(size_t(width) * size_t(height) * 3, 0);
  for (uint32_t v = 0; v < (1u << 24); ++v) {
    img[3 * size_t(v)] = uint8_t(v >> 16);
    img[3 * size_t(v) + 1] = uint8_t(v >> 8);
    img[3 * size_t(v) + 2] = uint8_t(v);
  }
  return img;
}

// Width 4096: every pixel in blocks; width 7: every pixel in the scalar form.
// Each code is exact to the model and within 2 of the published model.
TEST(PhotoYccExhaustive, EveryTripleBothWaysThroughBlocksAndScalarForm) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  for (const bool forward : {true, false}) {
    for (const int32_t width : {4096, 7}) {
      SCOPED_TRACE(std::string(forward ? "forward " : "inverse ") + std::to_string(width));
      int32_t height = 0;
      const std::vector<uint8_t> src = everyTriple(width, height);
      std::vector<uint8_t> dst(src.size());
      const auto fn = forward ? zoriRGBToYCC_8u_C3R : zoriYCCToRGB_8u_C3R;
      ASSERT_EQ(fn(src.data(), 3 * width, dst.data(), 3 * width, RoiSize{width, height}), StatusOk);
      const Path path = width == 7 ? Path::Tail : Path::Block;
      double worst = 0;
      for (uint32_t v = 0; v < (1u << 24); ++v) {
        const Tri<uint8_t> in{src[3 * size_t(v)], src[3 * size_t(v) + 1], src[3 * size_t(v) + 2]};
        const Tri<uint8_t> got{dst[3 * size_t(v)], dst[3 * size_t(v) + 1], dst[3 * size_t(v) + 2]};
        ASSERT_EQ(got, forward ? ycc::rgbToYcc<uint8_t>(in, path) : ycc::yccToRgb<uint8_t>(in, path))
            << color::show(in);
        const auto ref = forward ? ycc::referenceForward(in[0] / 255.0, in[1] / 255.0, in[2] / 255.0)
                                 : ycc::referenceInverse(in[0] / 255.0, in[1] / 255.0, in[2] / 255.0);
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - ref[c] * 255));
      }
      EXPECT_LE(worst, 2.0);
    }
  }
}

// 16u within 1 code and 32f within 2e-6 of the published model, both ways
// and both paths, over random samples.
TEST(PhotoYccExhaustive, WideTypesNearPublishedModel) {
  Rng rng(seedOf("photoycc reference"));
  const size_t n = size_t(sweepCount(100000, 10000));
  std::vector<Tri<uint16_t>> u(n);
  std::vector<Tri<float>> f(n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t c = 0; c < 3; ++c) {
      u[i][c] = uint16_t(rng.next() >> 48);
      f[i][c] = float(rng.next() >> 40) * (1.0f / 16777216.0f);
    }
  }
  // Rows of n - 1 pixels: the first n - 4 in blocks, the last three in the
  // scalar form.
  u.pop_back();
  f.pop_back();
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward" : "inverse");
    const auto gu = convertRow<uint16_t>(forward ? zoriRGBToYCC_16u_C3R : zoriYCCToRGB_16u_C3R, u);
    const auto gf = convertRow<float>(forward ? zoriRGBToYCC_32f_C3R : zoriYCCToRGB_32f_C3R, f);
    double worstU = 0, worstF = 0;
    for (size_t i = 0; i < u.size(); ++i) {
      const auto ru = forward ? ycc::referenceForward(u[i][0] / 65535.0, u[i][1] / 65535.0, u[i][2] / 65535.0)
                              : ycc::referenceInverse(u[i][0] / 65535.0, u[i][1] / 65535.0, u[i][2] / 65535.0);
      const auto rf = forward ? ycc::referenceForward(f[i][0], f[i][1], f[i][2])
                              : ycc::referenceInverse(f[i][0], f[i][1], f[i][2]);
      for (size_t c = 0; c < 3; ++c) {
        worstU = std::max(worstU, std::abs(gu[i][c] - ru[c] * 65535));
        worstF = std::max(worstF, std::abs(double(gf[i][c]) - rf[c]));
      }
    }
    EXPECT_LE(worstU, 1.0);
    EXPECT_LE(worstF, 2e-6);
  }
}

// ---------------------------------------------------------------------------
// Check orders
// ---------------------------------------------------------------------------

// pSrc, pDst (StatusNullPointer); width, height (StatusBadSize); steps never.
template <typename T>
void expectThinCheckOrder(Fn<T> fn) {
  std::vector<T> src(64, T(0)), dst(64, T(1));
  const std::vector<T> dst0 = dst;
  Args<T> valid;
  valid.src = src.data();
  valid.dst = dst.data();
  valid.srcStep = valid.dstStep = 16;
  valid.roi = {2, 2};
  using C = CheckCase<Args<T>>;
  expectCheckOrder<Args<T>>(
      valid, [fn](const Args<T>& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
      {
          C{"null source", [](Args<T>& a) { a.src = nullptr; }, StatusNullPointer},
          C{"null destination", [](Args<T>& a) { a.dst = nullptr; }, StatusNullPointer},
          C{"null destination, negative size", [](Args<T>& a) { a.dst = nullptr; a.roi = {-1, -1}; }, StatusNullPointer},
          C{"zero width", [](Args<T>& a) { a.roi.width = 0; }, StatusBadSize},
          C{"zero height", [](Args<T>& a) { a.roi.height = 0; }, StatusBadSize},
          C{"negative width, zero steps", [](Args<T>& a) { a.roi.width = -3; a.srcStep = a.dstStep = 0; }, StatusBadSize},
          C{"zero steps", [](Args<T>& a) { a.srcStep = a.dstStep = 0; }, StatusOk},
          C{"negative steps", [](Args<T>& a) { a.src += 32; a.dst += 32; a.srcStep = a.dstStep = -16; }, StatusOk},
      },
      [&] { return dst == dst0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written"; });
}

TEST(PhotoYccChecks, EveryExport) {
  expectThinCheckOrder<uint8_t>(zoriRGBToYCC_8u_C3R);
  expectThinCheckOrder<uint8_t>(zoriRGBToYCC_8u_AC4R);
  expectThinCheckOrder<uint16_t>(zoriRGBToYCC_16u_C3R);
  expectThinCheckOrder<uint16_t>(zoriRGBToYCC_16u_AC4R);
  expectThinCheckOrder<int16_t>(zoriRGBToYCC_16s_C3R);
  expectThinCheckOrder<int16_t>(zoriRGBToYCC_16s_AC4R);
  expectThinCheckOrder<float>(zoriRGBToYCC_32f_C3R);
  expectThinCheckOrder<float>(zoriRGBToYCC_32f_AC4R);
  expectThinCheckOrder<uint8_t>(zoriYCCToRGB_8u_C3R);
  expectThinCheckOrder<uint8_t>(zoriYCCToRGB_8u_AC4R);
  expectThinCheckOrder<uint16_t>(zoriYCCToRGB_16u_C3R);
  expectThinCheckOrder<uint16_t>(zoriYCCToRGB_16u_AC4R);
  expectThinCheckOrder<int16_t>(zoriYCCToRGB_16s_C3R);
  expectThinCheckOrder<int16_t>(zoriYCCToRGB_16s_AC4R);
  expectThinCheckOrder<float>(zoriYCCToRGB_32f_C3R);
  expectThinCheckOrder<float>(zoriYCCToRGB_32f_AC4R);
}

TEST(PhotoYccChecks, NoAllocation) {
  std::vector<uint8_t> a(4 * 40 * 3), b(a.size());
  std::vector<uint16_t> c(4 * 40 * 3), d(c.size());
  std::vector<float> f(3 * 40 * 3), g(f.size());
  EXPECT_NO_ALLOCATION(zoriRGBToYCC_8u_C3R(a.data(), 120, b.data(), 120, RoiSize{40, 3}));
  EXPECT_NO_ALLOCATION(zoriYCCToRGB_8u_AC4R(a.data(), 160, b.data(), 160, RoiSize{40, 3}));
  EXPECT_NO_ALLOCATION(zoriRGBToYCC_16u_AC4R(c.data(), 320, d.data(), 320, RoiSize{40, 3}));
  EXPECT_NO_ALLOCATION(zoriYCCToRGB_32f_C3R(f.data(), 480, g.data(), 480, RoiSize{40, 3}));
}

}  // namespace
}  // namespace zorcc::test
