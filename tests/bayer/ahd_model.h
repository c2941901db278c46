// A per-position model of AHD demosaicing, written from the rules
// themselves: whole-image candidate planes over the image and a margin of
// three positions (mirrored samples beyond the edge), homogeneity
// differences over a margin of one, and the row-by-row direction decision of
// any rectangle. It shares no code with the library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zorcc::test::ahd_model {

enum Colour { kRed = 0, kGreen = 1, kBlue = 2 };

// Colours of the 2x2 block of each phase (0 RGGB, 1 GBRG, 2 BGGR, 3 GRBG),
// in the order (0,0), (1,0), (0,1), (1,1).
inline constexpr Colour kLayouts[4][4] = {
    {kRed, kGreen, kGreen, kBlue},
    {kGreen, kBlue, kRed, kGreen},
    {kBlue, kGreen, kGreen, kRed},
    {kGreen, kRed, kBlue, kGreen},
};

// The phase of the block that starts dx columns and dy rows from a block of
// phase p, found by matching the colours.
inline uint32_t phaseAt(uint32_t p, int64_t dx, int64_t dy) {
  const int ox = int(dx & 1), oy = int(dy & 1);
  for (uint32_t q = 0; q < 4; ++q) {
    bool same = true;
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        same = same && kLayouts[q][i + 2 * j] == kLayouts[p][((i + ox) & 1) + 2 * ((j + oy) & 1)];
    if (same) return q;
  }
  return 99;
}

// Floor of a / b for b > 0, by division rather than shifting.
inline int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (q * b > a) --q;
  return q;
}

// Reflection about the first and last sample, one bounce at a time.
inline int64_t reflect(int64_t t, int64_t m) {
  while (t < 0 || t > m) t = t < 0 ? -t : 2 * m - t;
  return t;
}

struct Triple {
  int64_t r = 0, g = 0, b = 0;
  bool operator==(const Triple&) const = default;
};

struct Ycc {
  int64_t y, cb, cr;
};

inline Ycc yccOf(const Triple& t) {
  return {floorDiv(66 * t.r + 129 * t.g + 25 * t.b + 128, 256), floorDiv(-38 * t.r - 74 * t.g + 112 * t.b + 128, 256),
          floorDiv(112 * t.r - 94 * t.g - 18 * t.b + 128, 256)};
}

// One candidate at a position and its left, right, upper and lower
// neighbours.
struct Around {
  Triple c, n[4];
};

// HomH - HomV: the thresholds from the H candidate's row neighbours and the
// V candidate's column neighbours; a neighbour counts when it is within both.
inline int64_t homogeneityDifference(const Around& h, const Around& v) {
  const auto dl = [](const Triple& a, const Triple& b) { return std::llabs(yccOf(a).y - yccOf(b).y); };
  const auto dc = [](const Triple& a, const Triple& b) {
    const Ycc p = yccOf(a), q = yccOf(b);
    return (p.cb - q.cb) * (p.cb - q.cb) + (p.cr - q.cr) * (p.cr - q.cr);
  };
  const int64_t epsL = std::min(std::max(dl(h.c, h.n[0]), dl(h.c, h.n[1])), std::max(dl(v.c, v.n[2]), dl(v.c, v.n[3])));
  const int64_t epsC = std::min(std::max(dc(h.c, h.n[0]), dc(h.c, h.n[1])), std::max(dc(v.c, v.n[2]), dc(v.c, v.n[3])));
  const auto count = [&](const Around& a) {
    int64_t n = 0;
    for (const Triple& nb : a.n) n += (dl(a.c, nb) <= epsL && dc(a.c, nb) <= epsC) ? 1 : 0;
    return n;
  };
  return count(h) - count(v);
}

class Model {
 public:
  // samples: W x H, row-major; phase: the layout at the image origin.
  Model(std::vector<int64_t> samples, int64_t width, int64_t height, uint32_t phase, int64_t maxValue)
      : s_(std::move(samples)), w_(width), h_(height), phase_(phase), max_(maxValue) {
    const int64_t cw = w_ + 6, ch = h_ + 6;
    gh_.assign(size_t(cw * ch), 0);
    gv_.assign(size_t(cw * ch), 0);
    for (int64_t y = -3; y < h_ + 3; ++y)
      for (int64_t x = -3; x < w_ + 3; ++x) {
        gh_[size_t(ci(x, y))] = green(x, y, 1, 0);
        gv_[size_t(ci(x, y))] = green(x, y, 0, 1);
      }
    candH_.assign(size_t(cw * ch), {});
    candV_.assign(size_t(cw * ch), {});
    for (int64_t y = -2; y < h_ + 2; ++y)
      for (int64_t x = -2; x < w_ + 2; ++x) {
        candH_[size_t(ci(x, y))] = colours(x, y, gh_);
        candV_[size_t(ci(x, y))] = colours(x, y, gv_);
      }
    d_.assign(size_t((w_ + 2) * (h_ + 2)), 0);
    for (int64_t y = -1; y < h_ + 1; ++y)
      for (int64_t x = -1; x < w_ + 1; ++x) d_[size_t((y + 1) * (w_ + 2) + x + 1)] = difference(x, y);
  }

  Colour colourAt(int64_t x, int64_t y) const { return kLayouts[phase_][(x & 1) + 2 * (y & 1)]; }
  int64_t sample(int64_t x, int64_t y) const { return s_[size_t(reflect(y, h_ - 1) * w_ + reflect(x, w_ - 1))]; }

  // Candidates at -2 .. W+1, -2 .. H+1; homogeneity differences at -1 .. W,
  // -1 .. H.
  Triple candidateH(int64_t x, int64_t y) const { return candH_[size_t(ci(x, y))]; }
  Triple candidateV(int64_t x, int64_t y) const { return candV_[size_t(ci(x, y))]; }
  int64_t greenH(int64_t x, int64_t y) const { return gh_[size_t(ci(x, y))]; }
  int64_t greenV(int64_t x, int64_t y) const { return gv_[size_t(ci(x, y))]; }
  int64_t homogeneity(int64_t x, int64_t y) const { return d_[size_t((y + 1) * (w_ + 2) + x + 1)]; }

  int64_t windowSum(int64_t x, int64_t y) const {
    int64_t s = 0;
    for (int64_t dy = -1; dy <= 1; ++dy)
      for (int64_t dx = -1; dx <= 1; ++dx) s += homogeneity(x + dx, y + dy);
    return s;
  }

  // The RGB output of the rectangle: each row starts on the H candidate, a
  // zero window sum keeps the choice of the pixel to the left.
  std::vector<int64_t> demosaic(int64_t x0, int64_t y0, int64_t rw, int64_t rh) const {
    std::vector<int64_t> out;
    out.reserve(size_t(rw * rh * 3));
    for (int64_t y = y0; y < y0 + rh; ++y) {
      bool vertical = false;
      for (int64_t x = x0; x < x0 + rw; ++x) {
        const int64_t s = windowSum(x, y);
        if (s < 0) vertical = true;
        if (s > 0) vertical = false;
        const Triple t = vertical ? candidateV(x, y) : candidateH(x, y);
        out.insert(out.end(), {t.r, t.g, t.b});
      }
    }
    return out;
  }

 private:
  int64_t ci(int64_t x, int64_t y) const { return (y + 3) * (w_ + 6) + x + 3; }
  int64_t clamp(int64_t v) const { return v < 0 ? 0 : (v > max_ ? max_ : v); }

  // Green along (dx, dy): the site's own sample at a green site, otherwise
  // the mean of the two adjacent greens plus a quarter of the second
  // difference of the centre's colour, held between the adjacent greens.
  int64_t green(int64_t x, int64_t y, int64_t dx, int64_t dy) const {
    const int64_t c = sample(x, y);
    if (colourAt(x, y) == kGreen) return c;
    const int64_t a = sample(x - dx, y - dy), b = sample(x + dx, y + dy);
    const int64_t p = sample(x - 2 * dx, y - 2 * dy), q = sample(x + 2 * dx, y + 2 * dy);
    const int64_t g = floorDiv(a + b, 2) + floorDiv(2 * c - p - q, 4);
    const int64_t lo = std::min(a, b), hi = std::max(a, b);
    return g < lo ? lo : (g > hi ? hi : g);
  }

  Triple colours(int64_t x, int64_t y, const std::vector<int64_t>& g) const {
    const auto G = [&](int64_t cx, int64_t cy) { return g[size_t(ci(cx, cy))]; };
    const int64_t c = sample(x, y);
    int64_t v[3] = {0, 0, 0};
    v[kGreen] = G(x, y);
    const Colour own = colourAt(x, y);
    if (own == kGreen) {
      const Colour rowColour = colourAt(x + 1, y);
      const Colour columnColour = colourAt(x, y + 1);
      v[rowColour] = clamp(c + floorDiv(sample(x - 1, y) + sample(x + 1, y) - G(x - 1, y) - G(x + 1, y), 2));
      v[columnColour] = clamp(c + floorDiv(sample(x, y - 1) + sample(x, y + 1) - G(x, y - 1) - G(x, y + 1), 2));
    } else {
      v[own] = c;
      int64_t ds = 0, dg = 0;
      for (int64_t oy : {-1, 1})
        for (int64_t ox : {-1, 1}) {
          ds += sample(x + ox, y + oy);
          dg += G(x + ox, y + oy);
        }
      v[own == kRed ? kBlue : kRed] = clamp(G(x, y) + floorDiv(ds - dg, 4));
    }
    return {v[0], v[1], v[2]};
  }

  int64_t difference(int64_t x, int64_t y) const {
    const auto around = [&](const std::vector<Triple>& cand) {
      const auto at = [&](int64_t cx, int64_t cy) { return cand[size_t(ci(cx, cy))]; };
      return Around{at(x, y), {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}};
    };
    return homogeneityDifference(around(candH_), around(candV_));
  }

  std::vector<int64_t> s_;
  int64_t w_, h_;
  uint32_t phase_;
  int64_t max_;
  std::vector<int64_t> gh_, gv_;
  std::vector<Triple> candH_, candV_;
  std::vector<int64_t> d_;
};

}  // namespace zorcc::test::ahd_model
