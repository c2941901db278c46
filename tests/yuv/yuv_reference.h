// The analog YUV forms written out plainly, with exact floor divisions in 64
// bits, as the tests' own model of the library: no shifts, no lanes and no
// code of the library. The worked examples pin every constant here.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace zorcc::test::yuvref {

using Px = std::array<int, 3>;

// floor(a / b) for b > 0.
constexpr int64_t fl(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr int clamp255(int64_t v) { return int(v < 0 ? 0 : v > 255 ? 255 : v); }

// ---------------------------------------------------------------------------
// Forward
// ---------------------------------------------------------------------------

// A block of n = 1, 2 or 4 pixels: each pixel's Y and the block's U, V.
struct Block {
  std::array<int, 4> y{};
  int u = 0, v = 0;
};

// The difference form with parameters n, rY, rC.
inline Block difference(const Px* px, int n, int64_t rY, int64_t rC) {
  Block out;
  int64_t sumB = 0, sumR = 0, sumYs = 0;
  for (int i = 0; i < n; ++i) {
    const int64_t ys = 19595 * px[i][0] + 38470 * px[i][1] + 7471 * px[i][2];
    out.y[size_t(i)] = int(fl(ys + rY, 65536));
    sumR += px[i][0], sumB += px[i][2], sumYs += ys;
  }
  const int64_t dU = fl(65536 * sumB - sumYs + rC, 65536);
  const int64_t dV = fl(65536 * sumR - sumYs + rC, 65536);
  out.u = int(fl(dU * 32244, 65536 * n) + 128);
  out.v = clamp255(fl(dV * 57475, 65536 * n) + 128);
  return out;
}
inline Px difference1(const Px& p, int64_t rY, int64_t rC) {
  const Block b = difference(&p, 1, rY, rC);
  return {b.y[0], b.u, b.v};
}

inline Px direct(const Px& p) {
  const int64_t r = p[0], g = p[1], b = p[2];
  const int64_t y = fl(fl(19595 * r, 256) + fl(38469 * g, 256) + fl(7471 * b, 256), 256);
  const int64_t u = fl(fl(-4816 * r, 512) + fl(-9469 * g, 512) + fl(14286 * b, 512), 64) + 128;
  const int64_t v = fl(fl(20152 * r, 512) + fl(-16875 * g, 512) + fl(-3276 * b, 512), 64) + 128;
  return {int(y), clamp255(u), clamp255(v)};
}

inline Px exactDirect(const Px& p) {
  const int64_t r = p[0], g = p[1], b = p[2];
  return {int(fl(19595 * r + 38469 * g + 7471 * b, 65536)), int(fl(-4816 * r - 9469 * g + 14286 * b, 32768) + 128),
          clamp255(fl(20152 * r - 16875 * g - 3276 * b, 32768) + 128)};
}

inline Px halfStep(const Px& p) {
  const int64_t r = p[0], g = p[1], b = p[2];
  const int64_t y2 = fl(9798 * r, 16384) + fl(19235 * g, 16384) + fl(3736 * b, 16384) + 1;
  return {int(fl(y2, 2)), clamp255(fl((2 * b - y2) * 16121, 65536) + 128),
          clamp255(fl((2 * r - y2) * 28737, 65536) + 128)};
}

// A pair's lumas and chroma, a block's lumas (top left, top right, bottom
// left, bottom right) and chroma.
struct PairOut {
  int y0, y1, u, v;
  friend bool operator==(const PairOut&, const PairOut&) = default;
};
struct QuadOut {
  std::array<int, 4> y;
  int u, v;
  friend bool operator==(const QuadOut&, const QuadOut&) = default;
};

inline PairOut differencePair(const Px& a, const Px& b, int64_t rY, int64_t rC) {
  const Px px[2] = {a, b};
  const Block k = difference(px, 2, rY, rC);
  return {k.y[0], k.y[1], k.u, k.v};
}
inline QuadOut differenceQuad(const std::array<Px, 4>& q, int64_t rY, int64_t rC) {
  const Block k = difference(q.data(), 4, rY, rC);
  return {k.y, k.u, k.v};
}

// rnd(a / b) = floor(a / b + 1/2).
constexpr int64_t rnd(int64_t a, int64_t b) { return fl(2 * a + b, 2 * b); }

inline PairOut q15Pair(const Px& a, const Px& b, int r) {
  auto y2 = [](const Px& p) { return fl(9798 * p[0] + 19235 * p[1], 16384) + fl(3736 * p[2], 16384); };
  const int64_t ya = y2(a), yb = y2(b), m = fl(ya + yb + 2 * r, 2);
  return {int(fl(ya + r, 2)), int(fl(yb + r, 2)), clamp255(fl((a[2] + b[2] - m) * 16121, 65536) + 128),
          clamp255(fl((a[0] + b[0] - m) * 28737, 65536) + 128)};
}

inline int64_t y6Of(const Px& p) { return rnd(4899 * p[0], 256) + rnd(9617 * p[1], 256) + rnd(1868 * p[2], 256); }

inline PairOut q14Pair(const Px& a, const Px& b) {
  const int64_t ya = y6Of(a), yb = y6Of(b);
  return {int(fl(ya, 64)), int(fl(yb, 64)), clamp255(fl(rnd((64 * (a[2] + b[2]) - ya - yb) * 8061, 32768), 64) + 128),
          clamp255(fl(rnd((64 * (a[0] + b[0]) - ya - yb) * 14369, 32768), 64) + 128)};
}

inline PairOut planarQ15Pair(const Px& a, const Px& b) {
  auto w4 = [](int c) { return fl(257 * c, 64); };
  auto y2 = [&](const Px& p) { return fl(w4(p[0]) * 9798, 65536) + fl(w4(p[1]) * 19235, 65536) + fl(w4(p[2]) * 3736, 65536); };
  const int64_t ya = y2(a), yb = y2(b);
  return {int(fl(ya, 2)), int(fl(yb, 2)), clamp255(fl((fl(w4(a[2]) + w4(b[2]), 2) - ya - yb) * 16121, 131072) + 128),
          clamp255(fl((fl(w4(a[0]) + w4(b[0]), 2) - ya - yb) * 28737, 131072) + 128)};
}

inline Px oddPixel(const Px& p, int64_t rU, int64_t rV) {
  const int64_t ys = 9798 * p[0] + 19235 * p[1] + 3736 * p[2];
  return {int(fl(ys, 32768)), int(fl(fl(32768 * p[2] - ys + rU, 32768) * 16121, 32768) + 128),
          clamp255(fl(fl(32768 * p[0] - ys + rV, 32768) * 28737, 32768) + 128)};
}

inline QuadOut q14Block(const std::array<Px, 4>& q) {
  QuadOut out{};
  int64_t sumY6 = 0, sumB = 0, sumR = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int64_t y6 = y6Of(q[i]);
    out.y[i] = int(fl(y6, 64));
    sumY6 += y6, sumB += q[i][2], sumR += q[i][0];
  }
  const int64_t m = fl(sumY6, 2);
  out.u = clamp255(fl(rnd((32 * sumB - m) * 8061, 32768), 64) + 128);
  out.v = clamp255(fl(rnd((32 * sumR - m) * 14369, 32768), 64) + 128);
  return out;
}

inline QuadOut q14Scalar(const std::array<Px, 4>& q, int64_t rY) {
  QuadOut out{};
  int64_t dU = 0, dV = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int64_t y14 = 4899 * q[i][0] + 9617 * q[i][1] + 1868 * q[i][2];
    out.y[i] = int(fl(y14 + rY, 16384));
    dU += 16384 * q[i][2] - y14, dV += 16384 * q[i][0] - y14;
  }
  out.u = int(fl(fl(dU, 16384) * 8061, 65536) + 128);
  out.v = clamp255(fl(fl(dV, 16384) * 14369, 65536) + 128);
  return out;
}

inline QuadOut q15Block(const std::array<Px, 4>& q) {
  QuadOut out{};
  int64_t sumY2 = 0, sumB = 0, sumR = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int64_t y2 = fl(9798 * q[i][0], 16384) + fl(19235 * q[i][1], 16384) + fl(3736 * q[i][2], 16384);
    out.y[i] = int(fl(y2, 2));
    sumY2 += y2, sumB += q[i][2], sumR += q[i][0];
  }
  const int64_t sy = fl(sumY2, 4);
  out.u = clamp255(fl((fl(sumB, 2) - sy) * 16121, 65536) + 128);
  out.v = clamp255(fl((fl(sumR, 2) - sy) * 28737, 65536) + 128);
  return out;
}

// ---------------------------------------------------------------------------
// Inputs on the edges of the rounding terms
// ---------------------------------------------------------------------------

// Random images almost never land where a rounding term decides a result
// (one input in 2^15 or 2^16), so a kernel that adds 32768 where it should
// add 32767 passes them. These inputs do land there: for every term value a
// kernel uses (rY, rC of the difference form at n = 1, 2, 4; rU, rV of the
// odd-pixel form; rY of the 2^14 scalar block form), one input gives another
// result with the term one lower and one with the term one higher
// (YuvSubsampledForms.EdgeInputsAreDecidedByEveryTerm proves it of this
// model). The export tests place them in every column.
inline constexpr Px kEdgePixels[] = {
    {0, 0, 0},      {19, 254, 230}, {1, 63, 230},  {215, 163, 31}, {208, 166, 69}, {92, 255, 29},
    {148, 21, 87},  {196, 80, 245}, {203, 167, 55}, {36, 48, 97},  {247, 29, 80},  {127, 45, 172},
};
inline constexpr std::array<Px, 2> kEdgePairs[] = {
    {{{37, 89, 221}, {204, 27, 27}}},   {{{241, 242, 157}, {176, 13, 239}}}, {{{252, 15, 79}, {199, 38, 224}}},
    {{{163, 126, 76}, {216, 191, 74}}}, {{{24, 24, 24}, {0, 168, 237}}},     {{{53, 119, 149}, {122, 132, 167}}},
    {{{126, 246, 173}, {220, 231, 16}}}, {{{194, 15, 245}, {172, 5, 157}}},
};
// Top left, top right, bottom left, bottom right.
inline constexpr std::array<Px, 4> kEdgeQuads[] = {
    {{{204, 193, 120}, {60, 36, 40}, {34, 34, 34}, {46, 132, 19}}},
    {{{110, 156, 73}, {221, 6, 100}, {116, 12, 126}, {160, 105, 229}}},
    {{{70, 142, 185}, {224, 245, 70}, {234, 211, 236}, {105, 45, 187}}},
    {{{12, 48, 184}, {149, 108, 104}, {2, 246, 13}, {87, 73, 115}}},
    {{{54, 108, 20}, {94, 248, 73}, {65, 71, 77}, {201, 174, 173}}},
    {{{8, 110, 220}, {159, 40, 194}, {153, 16, 188}, {179, 84, 212}}},
    {{{113, 93, 45}, {77, 13, 155}, {98, 156, 29}, {25, 25, 25}}},
    {{{130, 213, 198}, {233, 224, 139}, {48, 234, 43}, {167, 74, 164}}},
};

// ---------------------------------------------------------------------------
// Inverse
// ---------------------------------------------------------------------------

struct Weights {
  int64_t r, gu, gv, b;
};
inline constexpr Weights kQ16{74711, 25821, 38076, 133169};
inline constexpr Weights kQ16Low{74710, 25820, 38075, 133168};
inline constexpr Weights kQ13{9338, 3227, 4759, 16645};
inline constexpr Weights kQ13High{9339, 3228, 4760, 16646};

// The 2^16 form; roundR, roundG, roundB: that channel's term is 32768.
inline Px invQ16(const Px& p, const Weights& w, bool roundR, bool roundG, bool roundB) {
  const int64_t y = p[0], u = p[1] - 128, v = p[2] - 128;
  return {clamp255(fl(65536 * y + w.r * v + (roundR ? 32768 : 0), 65536)),
          clamp255(fl(65536 * y - w.gu * u - w.gv * v + (roundG ? 32768 : 0), 65536)),
          clamp255(fl(65536 * y + w.b * u + (roundB ? 32768 : 0), 65536))};
}

inline Px invQ13(const Px& p) {
  const int64_t y = p[0], u = p[1] - 128, v = p[2] - 128;
  return {clamp255(fl(8192 * y + 9338 * v, 8192)), clamp255(fl(8192 * y - 3227 * u - 4759 * v, 8192)),
          clamp255(fl(8192 * y + 16645 * u, 8192))};
}

inline Px invUnitStep(const Px& p) {
  const int64_t y = p[0], u = p[1] - 128, v = p[2] - 128;
  return {clamp255(y + fl(9339 * v, 8192)), clamp255(y + fl(-3228 * u, 8192) + fl(-4760 * v, 8192)),
          clamp255(y + fl(16646 * u, 8192))};
}

inline Px invHalfStep(const Px& p, const Weights& w) {
  const int64_t y = p[0], u = p[1] - 128, v = p[2] - 128;
  return {clamp255(fl(2 * y + fl(w.r * v, 4096), 2)), clamp255(fl(2 * y + fl(-w.gu * u, 4096) + fl(-w.gv * v, 4096), 2)),
          clamp255(fl(2 * y + fl(w.b * u, 4096), 2))};
}

inline Px invSixteenthStep(const Px& p) {
  const int64_t y = p[0], u = p[1] - 128, v = p[2] - 128;
  return {clamp255(fl(16 * y + fl(9338 * v, 512) + 8, 16)),
          clamp255(fl(16 * y - fl(3227 * u, 512) - fl(4759 * v, 512) + 8, 16)),
          clamp255(fl(16 * y + fl(16646 * u, 512) + 8, 16))};
}

inline Px invEighthStep(const Px& p) {
  const int64_t y = p[0], u = p[1] - 128, v = p[2] - 128;
  return {clamp255(fl(8 * y + fl(4669 * v, 512) + 4, 8)), clamp255(fl(8 * y - fl(1614 * u, 512) - fl(2380 * v, 512) + 4, 8)),
          clamp255(fl(8 * y + fl(8323 * u, 512) + 4, 8))};
}

// ---------------------------------------------------------------------------
// The published formulas in double precision, rounded to nearest
// ---------------------------------------------------------------------------

inline Px analogForward(double r, double g, double b) {
  const double y = 0.299 * r + 0.587 * g + 0.114 * b;
  return {clamp255(std::lround(y)), clamp255(std::lround(0.492 * (b - y) + 128)),
          clamp255(std::lround(0.877 * (r - y) + 128))};
}
inline Px analogInverse(const Px& p) {
  const double y = p[0], u = p[1] - 128.0, v = p[2] - 128.0;
  return {clamp255(std::lround(y + 1.140 * v)), clamp255(std::lround(y - 0.394 * u - 0.581 * v)),
          clamp255(std::lround(y + 2.032 * u))};
}

}  // namespace zorcc::test::yuvref
