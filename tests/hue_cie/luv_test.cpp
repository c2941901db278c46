// CIE LUV both ways: the worked values, the cube-root table, every export
// against the per-pixel model over widths, heights, placements, padded and
// bottom-up steps with guarded planes; 32f inputs outside the table;
// exhaustive 8-bit sweeps; a textbook CIE conversion in double precision as
// a sanity check; round trips; steps; check orders; no allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "hue_cie/color_harness.h"
#include "hue_cie/luv_forms.h"
#include "hue_cie/luv_model.h"
#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

using color::Args;
using color::Export;
using color::inGroups;
using color::Shape;
using luv::Path;
using luv::Tri;

template <typename T>
using Fn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------
// One-row calls
// ---------------------------------------------------------------------------

// Converts `px` as one row of three- or four-channel pixels (the fourth
// channel of the destination preset to `fourth`) and returns the row.
template <typename T>
std::vector<Tri<T>> convertRow(Fn<T> fn, const std::vector<Tri<T>>& px, int channels = 3, T fourth = T(0),
                               std::vector<T>* fourthOut = nullptr) {
  const size_t n = px.size(), ch = size_t(channels);
  std::vector<T> src(ch * n, T(0)), dst(ch * n, T(0));
  for (size_t i = 0; i < n; ++i) {
    for (size_t c = 0; c < 3; ++c) src[ch * i + c] = px[i][c];
    if (ch == 4) {
      src[ch * i + 3] = T(5);
      dst[ch * i + 3] = fourth;
    }
  }
  const int32_t step = int32_t(src.size() * sizeof(T));
  EXPECT_EQ(fn(src.data(), step, dst.data(), step, RoiSize{int32_t(n), 1}), StatusOk);
  std::vector<Tri<T>> out(n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t c = 0; c < 3; ++c) out[i][c] = dst[ch * i + c];
    if (fourthOut) fourthOut->push_back(dst[ch * i + 3]);
  }
  return out;
}
// One pixel: the last of `copies` copies (copies 4 puts it in a group of
// four, 1 to 3 in the tail).
template <typename T>
Tri<T> one(Fn<T> fn, const Tri<T>& px, int copies = 1, int channels = 3) {
  return convertRow(fn, std::vector<Tri<T>>(size_t(copies), px), channels).back();
}

template <typename T>
void expectNear(const Tri<T>& got, const Tri<T>& want, double tol) {
  for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(double(got[c]), double(want[c]), tol) << "channel " << c;
}

bool negativeZero(float v) { return v == 0.0f && std::signbit(v); }

// ---------------------------------------------------------------------------
// Worked values
// ---------------------------------------------------------------------------

TEST(LuvWorkedValues, ForwardBlackAndPrimaries) {
  using T8 = Tri<uint8_t>;
  // Black, in groups and in the tail alike.
  for (const int copies : {1, 4, 7}) {
    SCOPED_TRACE(copies);
    EXPECT_EQ(one<uint8_t>(zoriRGBToLUV_8u_C3R, {0, 0, 0}, copies), (T8{0, 97, 136}));
    EXPECT_EQ(one<uint16_t>(zoriRGBToLUV_16u_C3R, {0, 0, 0}, copies), (Tri<uint16_t>{0, 24807, 35019}));
    EXPECT_EQ(one<int16_t>(zoriRGBToLUV_16s_C3R, {-32768, -32768, -32768}, copies),
              (Tri<int16_t>{-32768, -7961, 2251}));
    const Tri<float> black = one<float>(zoriRGBToLUV_32f_C3R, {0, 0, 0}, copies);
    EXPECT_EQ(black[0], 0.0f);
    EXPECT_TRUE(negativeZero(black[1]) && negativeZero(black[2])) << color::show(black);
  }
  // 8u white, red, green and blue; BGR reads blue first.
  EXPECT_EQ(one<uint8_t>(zoriRGBToLUV_8u_C3R, {255, 255, 255}), (T8{255, 97, 136}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToLUV_8u_C3R, {255, 0, 0}), (T8{135, 223, 173}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToLUV_8u_C3R, {0, 255, 0}), (T8{223, 37, 241}));
  EXPECT_EQ(one<uint8_t>(zoriBGRToLUV_8u_C3R, {0, 0, 255}), (T8{135, 223, 173}));
  EXPECT_EQ(one<uint8_t>(zoriRGBToLUV_8u_AC4R, {0, 255, 0}, 1, 4), (T8{223, 37, 241}));
  // 32f primaries against the textbook values (u'n, v'n as the conversion
  // holds them); the table and the series stay within 2e-4 of the cube root.
  expectNear(one<float>(zoriRGBToLUV_32f_C3R, {1, 0, 0}), {53.2406f, 175.0150f, 37.7522f}, 2e-3);
  expectNear(one<float>(zoriRGBToLUV_32f_C3R, {0, 1, 0}, 4), {87.7351f, -83.0770f, 107.3926f}, 2e-3);
  expectNear(one<float>(zoriBGRToLUV_32f_C3R, {1, 0, 0}), {32.2957f, -9.4046f, -130.3394f}, 2e-3);
  expectNear(one<float>(zoriRGBToLUV_32f_C3R, {1, 1, 1}), {100.0f, 0.0f, 0.0f}, 2e-3);
  // Below the threshold: L = 903.3 Y.
  const Tri<float> dark = one<float>(zoriRGBToLUV_32f_C3R, {0.005f, 0.005f, 0.005f});
  EXPECT_NEAR(dark[0], 903.3 * 0.005, 1e-4);
  EXPECT_EQ(one<uint8_t>(zoriRGBToLUV_8u_C3R, {2, 2, 2})[0], 18);  // trunc(2 9.033)
  // 16-bit white and red: the codes' scales and offsets.
  const Tri<uint16_t> white16 = one<uint16_t>(zoriRGBToLUV_16u_C3R, {65535, 65535, 65535});
  EXPECT_NEAR(white16[0], 65535, 2);
  EXPECT_NEAR(white16[1], 24807, 2);
  EXPECT_NEAR(white16[2], 35019, 2);
  const Tri<uint16_t> red16 = one<uint16_t>(zoriRGBToLUV_16u_C3R, {65535, 0, 0}, 4);
  EXPECT_NEAR(red16[0], 53.2406 * 655.35, 12);
  EXPECT_NEAR(red16[1], (175.0150 + 134) * 185.12712, 12);
  EXPECT_NEAR(red16[2], (37.7564 + 140) * 250.13359, 12);
}

// The 16-bit tails convert their own way: 16u truncates everything, 16s
// rounds everything, the groups truncate L and round u and v.
TEST(LuvWorkedValues, SixteenBitPathsConvertTheirOwnWay) {
  Rng rng(seedOf("luv 16 paths"));
  int lDiffers = 0, uDiffers16u = 0;
  for (int i = 0; i < 4000; ++i) {
    // Grays (L differs between the 16s paths) and colors (u and v differ
    // between the 16u paths).
    const uint16_t g = uint16_t(rng.next() >> 48);
    const Tri<uint16_t> px = i % 2 ? Tri<uint16_t>{g, g, g} : Tri<uint16_t>{g, uint16_t(rng.next() >> 48), uint16_t(g / 3)};
    const Tri<uint16_t> grp = one<uint16_t>(zoriRGBToLUV_16u_C3R, px, 4);
    const Tri<uint16_t> tail = one<uint16_t>(zoriRGBToLUV_16u_C3R, px, 3);
    EXPECT_EQ(grp, luv::forward16<uint16_t>(px, Path::Group));
    EXPECT_EQ(tail, luv::forward16<uint16_t>(px, Path::Tail));
    EXPECT_EQ(grp[0], tail[0]);  // both truncate L
    uDiffers16u += grp[1] != tail[1];
    const Tri<int16_t> spx{int16_t(px[0] - 32768), int16_t(px[1] - 32768), int16_t(px[2] - 32768)};
    const Tri<int16_t> sgrp = one<int16_t>(zoriRGBToLUV_16s_C3R, spx, 4);
    const Tri<int16_t> stail = one<int16_t>(zoriRGBToLUV_16s_C3R, spx, 3);
    EXPECT_EQ(sgrp[0] + 32768, grp[0]);
    lDiffers += sgrp[0] != stail[0];
    EXPECT_LE(std::abs(sgrp[0] - stail[0]), 1);
  }
  EXPECT_GT(lDiffers, 100);
  EXPECT_GT(uDiffers16u, 100);
  // The 16s tail rounds the table index too: colors whose Ys lies within
  // half a unit below a multiple of 512 take the next entry there.
  int nextEntry = 0;
  for (int g = 1000; g < 65536; g += 1) {
    const Tri<uint16_t> px{uint16_t(g / 2), uint16_t(g), uint16_t(65535 - g)};
    const float ys = 0.072169f * float(px[2]) + (0.715160f * float(px[1]) + 0.212671f * float(px[0]));
    if ((luv::rintOf(ys) >> 9) == (luv::truncOf(ys) >> 9)) continue;
    ++nextEntry;
    const Tri<int16_t> spx{int16_t(px[0] - 32768), int16_t(px[1] - 32768), int16_t(px[2] - 32768)};
    EXPECT_EQ(one<int16_t>(zoriRGBToLUV_16s_C3R, spx, 1), luv::forward16<int16_t>(spx, Path::Tail)) << g;
    EXPECT_EQ(one<uint16_t>(zoriRGBToLUV_16u_C3R, px, 1), luv::forward16<uint16_t>(px, Path::Tail)) << g;
  }
  EXPECT_GT(nextEntry, 20);
}

TEST(LuvWorkedValues, InverseEdges) {
  using T8 = Tri<uint8_t>;
  // The black codes decode to black in every path.
  for (const int copies : {1, 4, 8, 9}) {
    SCOPED_TRACE(copies);
    EXPECT_EQ(one<uint8_t>(zoriLUVToRGB_8u_C3R, {0, 97, 136}, copies), (T8{0, 0, 0}));
    EXPECT_EQ(one<uint8_t>(zoriLUVToBGR_8u_C3R, {0, 97, 136}, copies), (T8{0, 0, 0}));
    EXPECT_EQ(one<uint8_t>(zoriLUVToRGB_8u_AC4R, {0, 97, 136}, copies, 4), (T8{0, 0, 0}));
    EXPECT_EQ(one<uint16_t>(zoriLUVToRGB_16u_C3R, {0, 24807, 35019}, copies), (Tri<uint16_t>{0, 0, 0}));
    EXPECT_EQ(one<int16_t>(zoriLUVToRGB_16s_C3R, {-32768, -7961, 2251}, copies),
              (Tri<int16_t>{-32768, -32768, -32768}));
  }
  // L 0 with an extreme u: black in the tail, red about 14 in the groups
  // (which compute with the raised L).
  EXPECT_EQ(one<uint16_t>(zoriLUVToRGB_16u_C3R, {0, 65535, 35019}, 3), (Tri<uint16_t>{0, 0, 0}));
  const Tri<uint16_t> raised = one<uint16_t>(zoriLUVToRGB_16u_C3R, {0, 65535, 35019}, 4);
  EXPECT_NEAR(raised[0], 14, 1);
  // 32f: white limited from just above 1; (0, 50, 50) black; L 5 below the
  // cube segment gives Y = 5/903.3 in every channel.
  expectNear(one<float>(zoriLUVToRGB_32f_C3R, {100, 0, 0}), {0.9999944f, 1.0f, 1.0f}, 2e-7);
  EXPECT_EQ(one<float>(zoriLUVToRGB_32f_C3R, {100, 0, 0})[1], 1.0f);
  EXPECT_EQ(one<float>(zoriLUVToRGB_32f_C3R, {0, 50, 50}), (Tri<float>{0, 0, 0}));
  expectNear(one<float>(zoriLUVToRGB_32f_C3R, {5, 0, 0}), {0.0055352f, 0.0055352f, 0.0055352f}, 1e-6);
  EXPECT_EQ(one<float>(zoriLUVToRGB_32f_C3R, {kNaN, 1, 1}), (Tri<float>{0, 0, 0}));
  EXPECT_EQ(one<float>(zoriLUVToRGB_32f_C3R, {8.9e-5f, 1, 1}), (Tri<float>{0, 0, 0}));
  // v' rounding to 0 takes the substitute constant: finite, then limited.
  EXPECT_EQ(one<float>(zoriLUVToRGB_32f_C3R, {50, 0, -0.468342f * 13 * 50}), (Tri<float>{1, 0, 1}));
  // 8u white in the RGB tail; BGR reverses the order.
  EXPECT_EQ(one<uint8_t>(zoriLUVToRGB_8u_C3R, {255, 97, 136}), (T8{255, 254, 255}));
  // The 8u red code comes back near red, in each order.
  expectNear(one<uint8_t>(zoriLUVToBGR_8u_C3R, {135, 223, 173}), {0, 0, 255}, 3);
  expectNear(one<uint8_t>(zoriLUVToRGB_8u_C3R, {135, 223, 173}), {255, 0, 0}, 3);
  // 16-bit white; 16s is 16u minus 32768.
  const Tri<uint16_t> white16 = one<uint16_t>(zoriLUVToRGB_16u_C3R, {65535, 24807, 35019}, 3);
  expectNear(white16, {65535, 65535, 65535}, 4);
  EXPECT_EQ(one<int16_t>(zoriLUVToRGB_16s_C3R, {32767, 24807 - 32768, 35019 - 32768}, 3)[1], white16[1] - 32768);
}

// AC4: the fourth destination channel keeps its value in every column and
// path.
TEST(LuvWorkedValues, FourthChannelKept) {
  std::vector<Tri<float>> f(9, Tri<float>{0.3f, 0.6f, 0.9f});
  std::vector<float> kept;
  convertRow<float>(zoriRGBToLUV_32f_AC4R, f, 4, -7.5f, &kept);
  convertRow<float>(zoriLUVToRGB_32f_AC4R, f, 4, -7.5f, &kept);
  for (const float v : kept) EXPECT_EQ(v, -7.5f);
  std::vector<uint8_t> k8;
  convertRow<uint8_t>(zoriRGBToLUV_8u_AC4R, std::vector<Tri<uint8_t>>(9, {1, 200, 3}), 4, uint8_t(77), &k8);
  convertRow<uint8_t>(zoriLUVToRGB_8u_AC4R, std::vector<Tri<uint8_t>>(9, {100, 200, 3}), 4, uint8_t(77), &k8);
  for (const uint8_t v : k8) EXPECT_EQ(v, 77);
  std::vector<uint16_t> k16;
  convertRow<uint16_t>(zoriRGBToLUV_16u_AC4R, std::vector<Tri<uint16_t>>(9, {1, 60000, 3}), 4, uint16_t(777), &k16);
  convertRow<uint16_t>(zoriLUVToRGB_16u_AC4R, std::vector<Tri<uint16_t>>(9, {30000, 9, 3}), 4, uint16_t(777), &k16);
  for (const uint16_t v : k16) EXPECT_EQ(v, 777);
}

// ---------------------------------------------------------------------------
// The cube-root table
// ---------------------------------------------------------------------------

TEST(LuvTable, RowsAndBounds) {
  const auto& t = hue::kCubeRootTable;
  const std::array<std::array<float, 3>, 7> pinned{{{0, 0.199269f, 126.3804f},
                                                    {1, 0.250533f, 63.592041f},
                                                    {2, 0.286586f, 42.484749f},
                                                    {63, 0.793757f, 1.99957f},
                                                    {126, 0.997423f, 1.007772f},
                                                    {127, 1.000033f, 0.9999f},
                                                    {128, 1.0f, 1.0f}}};
  for (const auto& p : pinned) {
    EXPECT_EQ(t[size_t(p[0])].c0, p[1]) << p[0];
    EXPECT_EQ(t[size_t(p[0])].c1, p[2]) << p[0];
  }
  for (int i = 0; i < 128; ++i) {
    const double root = std::cbrt((i + 1) / 128.0 + 0.0001), c0 = t[i].c0;
    EXPECT_LE(std::abs(c0 / root - 1), 6.2e-6) << i;
    EXPECT_LE(std::abs(t[i].c1 * (c0 * c0 * c0) - 1), 5.4e-6) << i;
  }
}

// The series against the true cube root: eight terms over every entry's
// range of t.
TEST(LuvTable, SeriesNearTheCubeRoot) {
  for (int i = 1; i < 128; ++i)
    for (int k = 0; k <= 16; ++k) {
      const float y = float((i + k / 16.0) / 128);
      const float c0 = hue::kCubeRootTable[i].c0, c1 = hue::kCubeRootTable[i].c1;
      const float t = (y - (c0 * c0) * c0) * c1;
      const double got = double(luv::series(t, 8) * c0);
      EXPECT_NEAR(got, std::cbrt(double(y)), i < 3 ? 2e-5 : 2e-6) << i << " " << k;
    }
}

// The 8u forward's cube root equals powDouble's rounded to float: every
// float of the branch in sweeps across it (release), random ones elsewhere.
TEST(LuvTable, EightBitCubeRootIsPowDoubles) {
  Rng rng(seedOf("luv cube root"));
  const int n = sweepCount(2000000, 100000);
  for (int i = 0; i < n; ++i) {
    const float y = i % 2 ? 0.008856f + float(rng.next() >> 40) * 0x1p-24f * (1.0000001f - 0.008856f)
                          : std::nextafter(0.008856f, 1.0f) + float(i) * 0x1p-30f;
    if (!(y > 0.008856f && y <= 1.0000001f)) continue;
    ASSERT_EQ(hue::cubeRootAsPowDouble(y), float(hue::powDouble(double(y), 0.3333333432674408))) << y;
  }
}

// ---------------------------------------------------------------------------
// Every export against the model
// ---------------------------------------------------------------------------

template <typename T>
Export<T> thin(const char* name, Fn<T> fn, int channels, color::Model<T> model, bool dstReversed = false,
               bool srcReversed = false) {
  Export<T> e;
  e.name = name;
  e.src = e.dst = channels == 3 ? Shape::C3 : Shape::AC4;
  e.srcReversed = srcReversed;
  e.dstReversed = dstReversed;
  e.call = [fn](const Args<T>& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); };
  e.model = std::move(model);
  return e;
}

Path pathOf(int32_t x, int32_t w, int32_t group) { return inGroups(x, w, group) ? Path::Group : Path::Tail; }

// Forward 32f samples: mostly 0..1, with the threshold, the ends, values
// above 1 (past the table), negative, infinite and NaN.
float drawRgb32f(Rng& rng) {
  static const float kSpecial[] = {0.0f,    -0.0f,   1.0f,  0.008856f, 0.0088f, 0.0089f, 1.0078f,
                                   1.5f,    4.0f,    -0.1f, -1e-3f,    1e30f,   kInf,    -kInf,
                                   kNaN,    0.5f,    2.0f,  1e-4f};
  const uint32_t k = rng.below(10);
  if (k == 0) return kSpecial[rng.below(sizeof(kSpecial) / sizeof(kSpecial[0]))];
  if (k == 1) return float(rng.next() >> 40) * 0x1p-27f;  // 0..1/8, near the threshold
  return float(rng.next() >> 40) * 0x1p-24f;
}
// Inverse 32f samples: L in -5..110 with its edges, u and v over their
// ranges.
float drawLuv32f(Rng& rng) {
  static const float kSpecial[] = {0.0f, 9e-5f, 8.9e-5f, 7.9996247f, 7.9996243f, 100.0f, kNaN, -1.0f, 1e-3f};
  const uint32_t k = rng.below(12);
  if (k == 0) return kSpecial[rng.below(sizeof(kSpecial) / sizeof(kSpecial[0]))];
  const double u = double(rng.next() >> 11) * 0x1p-53;
  return float(k < 6 ? u * 115 - 5 : u * 450 - 200);
}

TEST(LuvExports, ForwardMatchModel) {
  const auto m32 = [](bool ac4) {
    return [ac4](const Tri<float>& in, int32_t x, int32_t w) { return luv::forward32f(in, pathOf(x, w, 4), ac4); };
  };
  color::runTable<float>({thin<float>("zoriRGBToLUV_32f_C3R", zoriRGBToLUV_32f_C3R, 3, m32(false)),
                          thin<float>("zoriBGRToLUV_32f_C3R", zoriBGRToLUV_32f_C3R, 3, m32(false), false, true),
                          thin<float>("zoriRGBToLUV_32f_AC4R", zoriRGBToLUV_32f_AC4R, 4, m32(true))},
                         drawRgb32f, 0);
  const auto m8 = [](const Tri<uint8_t>& in, int32_t, int32_t) { return luv::forward8u(in); };
  color::runTable<uint8_t>({thin<uint8_t>("zoriRGBToLUV_8u_C3R", zoriRGBToLUV_8u_C3R, 3, m8),
                            thin<uint8_t>("zoriBGRToLUV_8u_C3R", zoriBGRToLUV_8u_C3R, 3, m8, false, true),
                            thin<uint8_t>("zoriRGBToLUV_8u_AC4R", zoriRGBToLUV_8u_AC4R, 4, m8)});
  const auto m16 = [](auto tag) {
    using T = decltype(tag);
    return [](const Tri<T>& in, int32_t x, int32_t w) { return luv::forward16<T>(in, pathOf(x, w, 4)); };
  };
  color::runTable<uint16_t>({thin<uint16_t>("zoriRGBToLUV_16u_C3R", zoriRGBToLUV_16u_C3R, 3, m16(uint16_t{})),
                             thin<uint16_t>("zoriRGBToLUV_16u_AC4R", zoriRGBToLUV_16u_AC4R, 4, m16(uint16_t{}))});
  color::runTable<int16_t>({thin<int16_t>("zoriRGBToLUV_16s_C3R", zoriRGBToLUV_16s_C3R, 3, m16(int16_t{})),
                            thin<int16_t>("zoriRGBToLUV_16s_AC4R", zoriRGBToLUV_16s_AC4R, 4, m16(int16_t{}))});
}

TEST(LuvExports, InverseMatchModel) {
  const auto m32 = [](const Tri<float>& in, int32_t, int32_t) { return luv::inverse32f(in); };
  color::runTable<float>({thin<float>("zoriLUVToRGB_32f_C3R", zoriLUVToRGB_32f_C3R, 3, m32),
                          thin<float>("zoriLUVToBGR_32f_C3R", zoriLUVToBGR_32f_C3R, 3, m32, true),
                          thin<float>("zoriLUVToRGB_32f_AC4R", zoriLUVToRGB_32f_AC4R, 4, m32)},
                         drawLuv32f, 0);
  const auto m8 = [](int group) {
    return [group](const Tri<uint8_t>& in, int32_t x, int32_t w) {
      return inGroups(x, w, group) ? luv::inverseGroup<uint8_t>(in) : luv::inverse8uScalar(in, false);
    };
  };
  const auto bgr = [](const Tri<uint8_t>& in, int32_t, int32_t) { return luv::inverse8uScalar(in, true); };
  color::runTable<uint8_t>({thin<uint8_t>("zoriLUVToRGB_8u_C3R", zoriLUVToRGB_8u_C3R, 3, m8(8)),
                            thin<uint8_t>("zoriLUVToBGR_8u_C3R", zoriLUVToBGR_8u_C3R, 3, bgr, true),
                            thin<uint8_t>("zoriLUVToRGB_8u_AC4R", zoriLUVToRGB_8u_AC4R, 4, m8(4))});
  const auto m16 = [](auto tag) {
    using T = decltype(tag);
    return [](const Tri<T>& in, int32_t x, int32_t w) {
      return inGroups(x, w, 4) ? luv::inverseGroup<T>(in) : luv::inverse16Tail<T>(in);
    };
  };
  color::runTable<uint16_t>({thin<uint16_t>("zoriLUVToRGB_16u_C3R", zoriLUVToRGB_16u_C3R, 3, m16(uint16_t{})),
                             thin<uint16_t>("zoriLUVToRGB_16u_AC4R", zoriLUVToRGB_16u_AC4R, 4, m16(uint16_t{}))});
  color::runTable<int16_t>({thin<int16_t>("zoriLUVToRGB_16s_C3R", zoriLUVToRGB_16s_C3R, 3, m16(int16_t{})),
                            thin<int16_t>("zoriLUVToRGB_16s_AC4R", zoriLUVToRGB_16s_AC4R, 4, m16(int16_t{}))});
}

// Codes whose v' falls inside a guard: found with the model's own formula
// (the group's from the machine's estimate), then each through its path.
TEST(LuvExports, InverseGuardsNearZeroVPrime) {
  std::vector<Tri<uint16_t>> tail16, group16;
  for (int c = 1; c < 65536; ++c) {
    const float lc = float(c);
    const double center = (140 - 0.4683422 * lc * 0.019836728) / 0.0039978637;
    for (int vc = int(center) - 2; vc <= int(center) + 2; ++vc) {
      if (vc < 0 || vc > 65535) continue;
      const float q = (float(vc) * 0.0039978637f - 140.0f) / (lc * 0.019836728f);
      if (std::fabs(q + 0.4683422f) < 1.1920929e-5f) tail16.push_back({uint16_t(c), uint16_t(c * 7), uint16_t(vc)});
      const float l = lc * 0.0015259022f, r = luv::refined(13.0f * l, Path::Group);
      if (std::fabs((float(vc) * 0.0039978637f - 140.0f) * r + 0.468342f) <= 1.1920929e-5f)
        group16.push_back({uint16_t(c), uint16_t(c * 5), uint16_t(vc)});
    }
  }
  ASSERT_GT(tail16.size(), 10u);
  ASSERT_GT(group16.size(), 10u);
  for (const auto& px : tail16) {
    EXPECT_EQ(one<uint16_t>(zoriLUVToRGB_16u_C3R, px, 3), luv::inverse16Tail<uint16_t>(px)) << color::show(px);
    const Tri<int16_t> s{int16_t(px[0] - 32768), int16_t(px[1] - 32768), int16_t(px[2] - 32768)};
    EXPECT_EQ(one<int16_t>(zoriLUVToRGB_16s_C3R, s, 1), luv::inverse16Tail<int16_t>(s)) << color::show(px);
  }
  for (const auto& px : group16)
    EXPECT_EQ(one<uint16_t>(zoriLUVToRGB_16u_AC4R, px, 4, 4), luv::inverseGroup<uint16_t>(px)) << color::show(px);
  // 8u groups: every L and v code inside the group guard.
  int group8 = 0;
  for (int lc = 1; lc < 256; ++lc)
    for (int vc = 0; vc < 256; ++vc) {
      const float l = float(lc) * 0.3921569f, r = luv::estimate(13.0f * l, Path::Group);
      if (std::fabs((float(vc) * 1.027451f - 140.0f) * r + 0.468342f) > 1.1920929e-5f) continue;
      ++group8;
      const Tri<uint8_t> px{uint8_t(lc), 200, uint8_t(vc)};
      EXPECT_EQ(one<uint8_t>(zoriLUVToRGB_8u_C3R, px, 8), luv::inverseGroup<uint8_t>(px)) << color::show(px);
    }
  EXPECT_GT(group8, 0);
}

// Luminance past the table's end, negative, infinite or NaN: the index is
// limited to the table (the sanitizer build checks nothing outside it is
// read), in groups and tail; values below the end are unchanged.
TEST(LuvExports, Forward32fIndexStaysInTheTable) {
  const std::vector<Tri<float>> px = {{1.01f, 1.01f, 1.01f}, {3, 3, 3},          {1e30f, 0, 0}, {kInf, kInf, kInf},
                                      {-1, -1, -1},          {-kInf, 0, 0},      {kNaN, 0, 0},  {0, kNaN, 0},
                                      {1.0077f, 1.0077f, 1.0077f}, {0.99f, 1, 1.01f}, {-1e30f, 1, 1}, {0, 0, kNaN}};
  for (const bool ac4 : {false, true}) {
    const Fn<float> fn = ac4 ? zoriRGBToLUV_32f_AC4R : zoriRGBToLUV_32f_C3R;
    const std::vector<Tri<float>> got = convertRow<float>(fn, px, ac4 ? 4 : 3);
    const std::vector<Tri<float>> tail = convertRow<float>(fn, {px.begin(), px.begin() + 3}, ac4 ? 4 : 3);
    for (size_t i = 0; i < px.size(); ++i) {
      const Tri<float> want = luv::forward32f(px[i], Path::Group, ac4);
      for (size_t c = 0; c < 3; ++c) EXPECT_TRUE(color::sameSample(got[i][c], want[c])) << i << " " << c;
    }
    for (size_t i = 0; i < 3; ++i)
      for (size_t c = 0; c < 3; ++c)
        EXPECT_TRUE(color::sameSample(tail[i][c], luv::forward32f(px[i], Path::Tail, ac4)[c])) << i;
  }
  // Y = 1 lies in entry 127 (three channels) or 128 (four), and gives L 100.
  EXPECT_NEAR(one<float>(zoriRGBToLUV_32f_AC4R, {1, 1, 1}, 4, 4)[0], 100, 2e-3);
  EXPECT_NEAR(one<float>(zoriRGBToLUV_32f_C3R, {1.0077f, 1.0077f, 1.0077f})[0], 116 * std::cbrt(1.0077) - 16, 2e-3);
}

// A luminance of exactly the threshold is linear (L = 903.3 Y), just above
// it the table: grays found around the threshold, in groups and tail.
TEST(LuvExports, Forward32fThresholdIsLinear) {
  int exact = 0;
  float g = 0.0088f;
  for (int i = 0; i < 200000 && exact < 3; ++i, g = std::nextafter(g, 1.0f)) {
    const float y = 0.072169f * g + (0.715160f * g + 0.212671f * g);
    if (y != 0.008856f) continue;
    ++exact;
    for (const int copies : {3, 4}) {
      const Tri<float> got = one<float>(zoriRGBToLUV_32f_C3R, {g, g, g}, copies);
      EXPECT_EQ(got[0], y * 903.3f) << g;
      EXPECT_EQ(got, luv::forward32f({g, g, g}, copies == 4 ? Path::Group : Path::Tail, false));
    }
    const float above = std::nextafter(g, 1.0f);
    EXPECT_EQ(one<float>(zoriRGBToLUV_32f_C3R, {above, above, above}), luv::forward32f({above, above, above}, Path::Tail, false));
  }
  EXPECT_GT(exact, 0);
}

// 32f forward rows start at any byte: steps are used as given.
TEST(LuvExports, Forward32fTakesAnyByteStep) {
  constexpr int32_t w = 6, h = 3, srcStep = 3 * w * 4 + 5, dstStep = 3 * w * 4 + 3;
  std::vector<uint8_t> src(size_t(srcStep * h + 8)), dst(size_t(dstStep * h + 8), 0xEE);
  Rng rng(seedOf("luv byte steps"));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t i = 0; i < 3 * w; ++i) {
      const float v = drawRgb32f(rng);
      std::memcpy(&src[size_t(1 + y * srcStep + 4 * i)], &v, 4);
    }
  ASSERT_EQ(zoriRGBToLUV_32f_C3R(reinterpret_cast<const float*>(src.data() + 1), srcStep,
                                 reinterpret_cast<float*>(dst.data() + 3), dstStep, RoiSize{w, h}),
            StatusOk);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      Tri<float> in, got;
      std::memcpy(in.data(), &src[size_t(1 + y * srcStep + 12 * x)], 12);
      std::memcpy(got.data(), &dst[size_t(3 + y * dstStep + 12 * x)], 12);
      const Tri<float> want = luv::forward32f(in, pathOf(x, w, 4), false);
      for (size_t c = 0; c < 3; ++c) EXPECT_TRUE(color::sameSample(got[c], want[c])) << x << "," << y;
    }
  EXPECT_EQ(dst[0], 0xEE);
  EXPECT_EQ(dst[3 + 12 * w], 0xEE);
}

// 16-bit and 32f steps of the color-model row loop count whole samples: a
// byte step that is not a multiple of the sample size is rounded down.
template <typename T>
void expectStepsRoundDown(Fn<T> fn) {
  constexpr int32_t w = 5, rowSamples = 3 * w;
  const int32_t srcStep = int32_t(rowSamples * sizeof(T)) + int32_t(sizeof(T)) + 1;
  const int32_t dstStep = int32_t(rowSamples * sizeof(T)) + int32_t(sizeof(T)) - 1;
  std::vector<T> src(size_t(3 * (rowSamples + 2))), dst(src.size(), T(0)), ref(src.size(), T(0));
  Rng rng(seedOf("luv steps"));
  for (auto& v : src) {
    if constexpr (std::is_same_v<T, float>) v = float(rng.below(10000)) / 100;
    else v = color::drawSample<T>(rng);
  }
  ASSERT_EQ(fn(src.data(), srcStep, dst.data(), dstStep, RoiSize{w, 3}), StatusOk);
  const int64_t srcRow = srcStep / int32_t(sizeof(T)), dstRow = dstStep / int32_t(sizeof(T));
  for (int64_t r = 0; r < 3; ++r)
    ASSERT_EQ(fn(src.data() + r * srcRow, 0, ref.data() + r * dstRow, 0, RoiSize{w, 1}), StatusOk);
  for (size_t i = 0; i < dst.size(); ++i) ASSERT_TRUE(color::sameSample(dst[i], ref[i])) << i;
}

TEST(LuvExports, WideStepsRoundDownToWholeSamples) {
  expectStepsRoundDown<uint16_t>(zoriRGBToLUV_16u_C3R);
  expectStepsRoundDown<int16_t>(zoriRGBToLUV_16s_C3R);
  expectStepsRoundDown<uint16_t>(zoriLUVToRGB_16u_C3R);
  expectStepsRoundDown<int16_t>(zoriLUVToRGB_16s_C3R);
  expectStepsRoundDown<float>(zoriLUVToRGB_32f_C3R);
}

// ---------------------------------------------------------------------------
// Exhaustive 8-bit sweeps
// ---------------------------------------------------------------------------

std::vector<uint8_t> everyTriple(int32_t width, int32_t& height) {
  height = int32_t(((1 << 24) + width - 1) / width);
  std::vector<uint8_t> v(size_t(width) * size_t(height) * 3, 0);
  for (uint32_t i = 0; i < (1u << 24); ++i) {
    v[3 * size_t(i)] = uint8_t(i >> 16);
    v[3 * size_t(i) + 1] = uint8_t(i >> 8);
    v[3 * size_t(i) + 2] = uint8_t(i);
  }
  return v;
}

TEST(LuvExhaustive, ForwardEveryTriple) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  const int32_t width = 4096;
  int32_t height = 0;
  const std::vector<uint8_t> src = everyTriple(width, height);
  std::vector<uint8_t> rgb(src.size()), bgr(src.size());
  ASSERT_EQ(zoriRGBToLUV_8u_C3R(src.data(), 3 * width, rgb.data(), 3 * width, RoiSize{width, height}), StatusOk);
  ASSERT_EQ(zoriBGRToLUV_8u_C3R(src.data(), 3 * width, bgr.data(), 3 * width, RoiSize{width, height}), StatusOk);
  for (uint32_t v = 0; v < (1u << 24); ++v) {
    const size_t o = 3 * size_t(v);
    const Tri<uint8_t> in{src[o], src[o + 1], src[o + 2]};
    const Tri<uint8_t> want = luv::forward8u(in);
    ASSERT_EQ((Tri<uint8_t>{rgb[o], rgb[o + 1], rgb[o + 2]}), want) << color::show(in);
    ASSERT_EQ((Tri<uint8_t>{bgr[o], bgr[o + 1], bgr[o + 2]}), luv::forward8u({in[2], in[1], in[0]}))
        << color::show(in);
  }
}

// Every 8u LUV code through the groups (width 4096) and the tail (width 7).
TEST(LuvExhaustive, InverseEveryCode) {
  if (!kFullSweep) GTEST_SKIP() << "exhaustive sweeps run in the native release build";
  for (const int32_t width : {4096, 7}) {
    int32_t height = 0;
    const std::vector<uint8_t> src = everyTriple(width, height);
    std::vector<uint8_t> rgb(src.size()), bgr(src.size());
    ASSERT_EQ(zoriLUVToRGB_8u_C3R(src.data(), 3 * width, rgb.data(), 3 * width, RoiSize{width, height}), StatusOk);
    ASSERT_EQ(zoriLUVToBGR_8u_C3R(src.data(), 3 * width, bgr.data(), 3 * width, RoiSize{width, height}), StatusOk);
    for (uint32_t v = 0; v < (1u << 24); ++v) {
      const size_t o = 3 * size_t(v);
      const Tri<uint8_t> in{src[o], src[o + 1], src[o + 2]};
      const Tri<uint8_t> want = width == 4096 ? luv::inverseGroup<uint8_t>(in) : luv::inverse8uScalar(in, false);
      ASSERT_EQ((Tri<uint8_t>{rgb[o], rgb[o + 1], rgb[o + 2]}), want) << color::show(in);
      ASSERT_EQ((Tri<uint8_t>{bgr[o + 2], bgr[o + 1], bgr[o]}), luv::inverse8uScalar(in, true)) << color::show(in);
    }
  }
}

// ---------------------------------------------------------------------------
// Against the textbook CIE conversion in double precision
// ---------------------------------------------------------------------------

// Linear RGB (0..1) to LUV with true cube roots and the white's u'n, v'n.
Tri<double> cieLuv(double r, double g, double b) {
  const double X = 0.412453 * r + 0.357580 * g + 0.180423 * b;
  const double Y = 0.212671 * r + 0.715160 * g + 0.072169 * b;
  const double Z = 0.019334 * r + 0.119193 * g + 0.950227 * b;
  const double L = Y > 0.008856 ? 116 * std::cbrt(Y) - 16 : 903.3 * Y;
  const double D = X + 15 * Y + 3 * Z;
  if (D == 0) return {0, 0, 0};
  return {L, 13 * L * (4 * X / D - 0.197839), 13 * L * (9 * Y / D - 0.468342)};
}
// LUV to linear RGB, limited to 0..1.
Tri<double> cieRgb(double L, double u, double v) {
  if (L <= 0) return {0, 0, 0};
  const double Y = L >= 903.3 * 0.008856 ? std::pow((L + 16) / 116, 3) : L / 903.3;
  const double up = u / (13 * L) + 0.197839, vp = v / (13 * L) + 0.468342;
  const double X = 9 * Y * up / (4 * vp), Z = Y * (12 - 3 * up - 20 * vp) / (4 * vp);
  auto lim = [](double c) { return std::clamp(c, 0.0, 1.0); };
  return {lim(3.240479 * X - 1.53715 * Y - 0.498535 * Z), lim(-0.969256 * X + 1.875991 * Y + 0.041556 * Z),
          lim(0.055648 * X - 0.204043 * Y + 1.057311 * Z)};
}

// The largest differences of a comparison, by name.
struct Worst {
  std::vector<std::pair<std::string, double>> seen;
  void add(const std::string& what, double d) {
    for (auto& s : seen)
      if (s.first == what) {
        s.second = std::max(s.second, d);
        return;
      }
    seen.push_back({what, d});
  }
  double operator[](const std::string& what) const {
    for (const auto& s : seen)
      if (s.first == what) return s.second;
    return -1;
  }
  void print() const {
    if (!std::getenv("ZORCC_SHOW_WORST")) return;
    for (const auto& s : seen) std::printf("%s %.9g\n", s.first.c_str(), s.second);
  }
};

TEST(LuvReference, ForwardNearTextbook) {
  Rng rng(seedOf("luv reference"));
  const int n = sweepCount(100000, 10000);
  Worst w;
  for (int i = 0; i < n; ++i) {
    // 32f, a quarter of the colors just above the threshold (the series
    // converges slowest in the first entries of the table).
    const float scale = i % 4 == 0 ? 0x1p-29f : 0x1p-24f;
    const Tri<float> f{float(rng.next() >> 40) * scale, float(rng.next() >> 40) * scale,
                       float(rng.next() >> 40) * scale};
    const Tri<double> ref = cieLuv(f[0], f[1], f[2]);
    const Tri<float> got = one<float>(zoriRGBToLUV_32f_C3R, f, i % 2 ? 4 : 3);
    const double y = 0.212671 * f[0] + 0.715160 * f[1] + 0.072169 * f[2];
    const std::string where = y < 3.0 / 128 ? "near threshold" : "elsewhere";
    w.add("32f L " + where, std::abs(got[0] - ref[0]));
    w.add("32f u, v " + where, std::max(std::abs(got[1] - ref[1]), std::abs(got[2] - ref[2])));
    // 16-bit codes against the reference's unrounded code values.
    const Tri<uint16_t> s16{uint16_t(rng.next() >> 48), uint16_t(rng.next() >> 48), uint16_t(rng.next() >> 48)};
    const Tri<double> r16 = cieLuv(s16[0] / 65535.0, s16[1] / 65535.0, s16[2] / 65535.0);
    const Tri<uint16_t> c16 = one<uint16_t>(zoriRGBToLUV_16u_C3R, s16, i % 2 ? 4 : 3);
    w.add("16u", std::max({std::abs(c16[0] - r16[0] * 655.35), std::abs(c16[1] - (r16[1] + 134) * 185.12712),
                           std::abs(c16[2] - ((r16[2] + 140) * 250.13359 + 0.5))}));
    // 8u codes against the reference's truncated codes.
    const Tri<uint8_t> s8{rng.byte(), rng.byte(), rng.byte()};
    const Tri<double> r8 = cieLuv(s8[0] / 255.0, s8[1] / 255.0, s8[2] / 255.0);
    const Tri<uint8_t> c8 = one<uint8_t>(zoriRGBToLUV_8u_C3R, s8);
    w.add("8u", std::max({std::abs(c8[0] - std::floor(r8[0] * 2.55)),
                          std::abs(c8[1] - std::floor((r8[1] + 134) * 255 / 354 + 0.5)),
                          std::abs(c8[2] - std::floor((r8[2] + 140) * 255 / 262 + 0.5))}));
  }
  w.print();
  // Measured 4.0e-4 just above the threshold: entry 1 serves t down to
  // -0.437, where the eight-term series falls 1.2e-5 short of the cube root
  // (3.6e-4 in L), and its c1 lies 5.6e-6 below 1/c0^3. Elsewhere 1.8e-5:
  // single-precision rounding of L near 100 (one unit in the last place is
  // 7.6e-6). u and v: 7.6e-4 and 1.7e-4.
  EXPECT_LE(w["32f L near threshold"], 4.5e-4);
  EXPECT_LE(w["32f L elsewhere"], 2.5e-5);
  EXPECT_LE(w["32f u, v near threshold"], 1e-3);
  EXPECT_LE(w["32f u, v elsewhere"], 2.5e-4);
  EXPECT_LE(w["16u"], 2);
  EXPECT_LE(w["8u"], 1);
}

// The inverse on the LUV of real colors (near-singular codes, v' near 0
// far outside the gamut, amplify every rounding and say nothing here): the
// reference LUV of a random color, coded, decoded by both.
TEST(LuvReference, InverseNearTextbook) {
  Rng rng(seedOf("luv inverse reference"));
  const int n = sweepCount(100000, 10000);
  Worst w;
  auto color = [&] {
    return Tri<double>{double(rng.next() >> 11) * 0x1p-53, double(rng.next() >> 11) * 0x1p-53,
                       double(rng.next() >> 11) * 0x1p-53};
  };
  auto coded = [](double v, double lo, double scale, double top) {
    return std::clamp(std::floor((v - lo) * scale + 0.5), 0.0, top);
  };
  for (int i = 0; i < n; ++i) {
    const Tri<double> c = color();
    const Tri<double> luv = cieLuv(c[0], c[1], c[2]);
    const Tri<float> f{float(luv[0]), float(luv[1]), float(luv[2])};
    const Tri<double> ref = cieRgb(f[0], f[1], f[2]);
    const Tri<float> got = one<float>(zoriLUVToRGB_32f_C3R, f);
    for (size_t k = 0; k < 3; ++k) w.add("32f", std::abs(got[k] - ref[k]));
    // 8u: the BGR rows and the RGB tail round, the RGB groups truncate.
    const Tri<uint8_t> c8{uint8_t(coded(luv[0], 0, 2.55, 255)), uint8_t(coded(luv[1], -134, 255 / 354.0, 255)),
                          uint8_t(coded(luv[2], -140, 255 / 262.0, 255))};
    const Tri<double> r8 = cieRgb(c8[0] * 100 / 255.0, c8[1] * 354 / 255.0 - 134, c8[2] * 262 / 255.0 - 140);
    const Tri<uint8_t> bgr = one<uint8_t>(zoriLUVToBGR_8u_C3R, c8);
    const Tri<uint8_t> group = one<uint8_t>(zoriLUVToRGB_8u_C3R, c8, 8);
    const Tri<uint8_t> tail = one<uint8_t>(zoriLUVToRGB_8u_C3R, c8, 7);
    const Tri<uint16_t> c16{uint16_t(coded(luv[0], 0, 655.35, 65535)),
                            uint16_t(coded(luv[1], -134, 65535 / 354.0, 65535)),
                            uint16_t(coded(luv[2], -140, 65535 / 262.0, 65535))};
    const Tri<double> r16 =
        cieRgb(c16[0] * 100 / 65535.0, c16[1] * 354 / 65535.0 - 134, c16[2] * 262 / 65535.0 - 140);
    const Tri<uint16_t> g16 = one<uint16_t>(zoriLUVToRGB_16u_C3R, c16, 4);
    const Tri<uint16_t> t16 = one<uint16_t>(zoriLUVToRGB_16u_C3R, c16, 3);
    for (size_t k = 0; k < 3; ++k) {
      w.add("8u rounded", std::abs(bgr[2 - k] - std::floor(r8[k] * 255 + 0.5)));
      w.add("8u rounded", std::abs(tail[k] - std::floor(r8[k] * 255 + 0.5)));
      if (c8[0] != 0) w.add("8u truncated", std::abs(group[k] - std::floor(r8[k] * 255)));
      if (c16[0] != 0) w.add("16u truncated", std::abs(g16[k] - std::floor(r16[k] * 65535)));
      w.add("16u rounded", std::abs(t16[k] - std::floor(r16[k] * 65535 + 0.5)));
    }
  }
  w.print();
  // Measured 9.1e-7 (32f), one code (8u, 16u).
  EXPECT_LE(w["32f"], 2e-6);
  EXPECT_LE(w["8u rounded"], 1);
  EXPECT_LE(w["8u truncated"], 1);
  EXPECT_LE(w["16u truncated"], 2);
  EXPECT_LE(w["16u rounded"], 2);
}

TEST(LuvReference, RoundTrips) {
  Rng rng(seedOf("luv round trip"));
  const int n = sweepCount(50000, 5000);
  double worst32 = 0;
  int worst8 = 0, worst16 = 0;
  for (int i = 0; i < n; ++i) {
    const Tri<float> f{float(rng.next() >> 40) * 0x1p-24f, float(rng.next() >> 40) * 0x1p-24f,
                       float(rng.next() >> 40) * 0x1p-24f};
    const Tri<float> back = one<float>(zoriLUVToRGB_32f_C3R, one<float>(zoriRGBToLUV_32f_C3R, f, 4));
    for (size_t c = 0; c < 3; ++c) worst32 = std::max(worst32, double(std::abs(back[c] - f[c])));
    const Tri<uint16_t> s{uint16_t(rng.next() >> 48), uint16_t(rng.next() >> 48), uint16_t(rng.next() >> 48)};
    const Tri<uint16_t> b16 = one<uint16_t>(zoriLUVToRGB_16u_C3R, one<uint16_t>(zoriRGBToLUV_16u_C3R, s, 4), 3);
    if (std::min({s[0], s[1], s[2]}) > 2000)
      for (size_t c = 0; c < 3; ++c) worst16 = std::max(worst16, std::abs(int(b16[c]) - int(s[c])));
    const Tri<uint8_t> p{rng.byte(), rng.byte(), rng.byte()};
    const Tri<uint8_t> b8 = one<uint8_t>(zoriLUVToBGR_8u_C3R, one<uint8_t>(zoriBGRToLUV_8u_C3R, p));
    if (std::min({p[0], p[1], p[2]}) > 40)
      for (size_t c = 0; c < 3; ++c) worst8 = std::max(worst8, std::abs(int(b8[c]) - int(p[c])));
  }
  EXPECT_LT(worst32, 2e-4);
  EXPECT_LE(worst16, 400);
  EXPECT_LE(worst8, 8);
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

template <typename T>
void expectCheckOrderOf(Fn<T> fn) {
  std::vector<T> src(256, T(0)), dst(256, T(1));
  const std::vector<T> dst0 = dst;
  Args<T> valid;
  valid.src = src.data();
  valid.dst = dst.data();
  valid.srcStep = valid.dstStep = 32;
  valid.roi = {2, 2};
  using C = CheckCase<Args<T>>;
  expectCheckOrder<Args<T>>(
      valid, [fn](const Args<T>& a) { return fn(a.src, a.srcStep, a.dst, a.dstStep, a.roi); },
      {
          C{"null source", [](Args<T>& a) { a.src = nullptr; }, StatusNullPointer},
          C{"null destination", [](Args<T>& a) { a.dst = nullptr; }, StatusNullPointer},
          C{"null source, zero size", [](Args<T>& a) { a.src = nullptr; a.roi = {0, 0}; }, StatusNullPointer},
          C{"null destination, negative height", [](Args<T>& a) { a.dst = nullptr; a.roi.height = -1; },
            StatusNullPointer},
          C{"zero width", [](Args<T>& a) { a.roi.width = 0; }, StatusBadSize},
          C{"negative height", [](Args<T>& a) { a.roi.height = -1; }, StatusBadSize},
          C{"zero steps", [](Args<T>& a) { a.srcStep = a.dstStep = 0; }, StatusOk},
          C{"negative steps", [](Args<T>& a) { a.src += 32 / sizeof(T) * 2; a.dst += 32 / sizeof(T) * 2; a.srcStep = a.dstStep = -32; },
            StatusOk},
      },
      [&] { return dst == dst0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "written"; });
}

TEST(LuvChecks, EveryExport) {
  for (const Fn<float> fn : {zoriBGRToLUV_32f_C3R, zoriRGBToLUV_32f_C3R, zoriRGBToLUV_32f_AC4R, zoriLUVToBGR_32f_C3R,
                             zoriLUVToRGB_32f_C3R, zoriLUVToRGB_32f_AC4R})
    expectCheckOrderOf<float>(fn);
  for (const Fn<uint8_t> fn : {zoriBGRToLUV_8u_C3R, zoriRGBToLUV_8u_C3R, zoriRGBToLUV_8u_AC4R, zoriLUVToBGR_8u_C3R,
                               zoriLUVToRGB_8u_C3R, zoriLUVToRGB_8u_AC4R})
    expectCheckOrderOf<uint8_t>(fn);
  for (const Fn<uint16_t> fn :
       {zoriRGBToLUV_16u_C3R, zoriRGBToLUV_16u_AC4R, zoriLUVToRGB_16u_C3R, zoriLUVToRGB_16u_AC4R})
    expectCheckOrderOf<uint16_t>(fn);
  for (const Fn<int16_t> fn :
       {zoriRGBToLUV_16s_C3R, zoriRGBToLUV_16s_AC4R, zoriLUVToRGB_16s_C3R, zoriLUVToRGB_16s_AC4R})
    expectCheckOrderOf<int16_t>(fn);
}

TEST(LuvChecks, NoAllocation) {
  std::vector<float> a(4 * 40 * 2, 0.5f), b(a.size());
  std::vector<uint8_t> c(4 * 40 * 2, 100), d(c.size());
  EXPECT_NO_ALLOCATION(zoriRGBToLUV_32f_C3R(a.data(), 480, b.data(), 480, RoiSize{40, 2}));
  EXPECT_NO_ALLOCATION(zoriLUVToRGB_32f_AC4R(a.data(), 640, b.data(), 640, RoiSize{40, 2}));
  EXPECT_NO_ALLOCATION(zoriRGBToLUV_8u_C3R(c.data(), 120, d.data(), 120, RoiSize{40, 2}));
  EXPECT_NO_ALLOCATION(zoriLUVToRGB_8u_C3R(c.data(), 120, d.data(), 120, RoiSize{40, 2}));
}

}  // namespace
}  // namespace zorcc::test
