/*
 * Runs one of our exports and its peer on the same seeded random picture and checks that the
 * outputs agree within the case's tolerance, then that a deliberately spoiled output does not. The
 * cases arrive as test parameters; runBoth builds the input and calls both converters. The spoiled
 * outputs come from exchanging Cb and Cr or from withOtherSet, which shifts our result by the gap
 * between two ideal conversions computed here. A tolerance is thus bounded on both sides: wide
 * enough for the first check, narrow enough that the planted faults still exceed it.
 */
#include "peers/cases.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zorcc::peers {

Picture makeInput(const Input& input, int w, int h, uint64_t seed) {
  if (input.kind == Input::Rgb) return randomRgb(w, h, seed, input.blockW, input.blockH);
  return randomYcc(w, h, input.sampling, seed, input.range, input.chromaRunY, input.chromaRunX);
}

namespace {

// Studio-range BT.601 and BT.709 in floating point: the ideal conversions
// that the planted coefficient fault is built from.
struct Matrix {
  // Weights of red and blue in luma; green's is derived as 1 - kr - kb, so the three always sum to
  // one (0.587 for BT.601).
  double kr, kb;
};
constexpr Matrix kMatrix601{0.299, 0.114};
constexpr Matrix kMatrix709{0.2126, 0.0722};

// Set::None falls to BT.601 here.
const Matrix& matrixOf(Set s) { return s == Set::Bt709 ? kMatrix709 : kMatrix601; }

// Pixels covered by one chroma sample: 1 x 1 for S444, 2 x 2 for S420, 2 x 1 for any other
// sampling.
int blockW(Sampling s) { return s == Sampling::S444 ? 1 : 2; }
int blockH(Sampling s) { return s == Sampling::S420 ? 2 : 1; }

// Y, Cb, Cr in codes (unrounded) of one RGB color.
void encodeIdeal(const Matrix& m, double r, double g, double b, double& y, double& cb, double& cr) {
  const double kg = 1.0 - m.kr - m.kb;
  const double e = (m.kr * r + kg * g + m.kb * b) / 255.0;
  y = 16.0 + 219.0 * e;
  // Dividing by 2 (1 - kb) brings the blue difference into -0.5..0.5, so pure blue gives 128 + 112
  // = 240 and any gray gives 128.
  cb = 128.0 + 224.0 * (b / 255.0 - e) / (2.0 * (1.0 - m.kb));
  cr = 128.0 + 224.0 * (r / 255.0 - e) / (2.0 * (1.0 - m.kr));
}

void decodeIdeal(const Matrix& m, double y, double cb, double cr, double& r, double& g, double& b) {
  const double kg = 1.0 - m.kr - m.kb;
  const double e = (y - 16.0) / 219.0;
  const double pb = (cb - 128.0) / 224.0, pr = (cr - 128.0) / 224.0;
  const double rr = e + 2.0 * (1.0 - m.kr) * pr;
  const double bb = e + 2.0 * (1.0 - m.kb) * pb;
  // Green has no chroma of its own: it is what remains of luma once red and blue are known, so
  // both must be computed first.
  const double gg = (e - m.kr * rr - m.kb * bb) / kg;
  r = 255.0 * rr;
  g = 255.0 * gg;
  b = 255.0 * bb;
}

// Clamping comes before rounding so that the cast cannot wrap; ideal decodes of random YCbCr often
// leave 0..255.
uint8_t code(double v) { return uint8_t(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)); }

Picture encodeWith(const Matrix& m, const Picture& rgb, Sampling s) {
  Picture out = blankPicture(rgb.width(), rgb.height(), s);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      double Y, cb, cr;
      encodeIdeal(m, rgb.planes[0].at(x, y), rgb.planes[1].at(x, y), rgb.planes[2].at(x, y), Y, cb, cr);
      out.planes[0].at(x, y) = code(Y);
    }
  }
  // Chroma is encoded from the mean RGB of its block. The reads have no edge check, so the picture
  // size must be a multiple of the block.
  const int bw = blockW(s), bh = blockH(s);
  for (int j = 0; j < out.planes[1].height; ++j) {
    for (int i = 0; i < out.planes[1].width; ++i) {
      double r = 0, g = 0, b = 0;
      for (int dy = 0; dy < bh; ++dy) {
        for (int dx = 0; dx < bw; ++dx) {
          r += rgb.planes[0].at(i * bw + dx, j * bh + dy);
          g += rgb.planes[1].at(i * bw + dx, j * bh + dy);
          b += rgb.planes[2].at(i * bw + dx, j * bh + dy);
        }
      }
      const double n = bw * bh;
      double Y, cb, cr;
      encodeIdeal(m, r / n, g / n, b / n, Y, cb, cr);
      out.planes[1].at(i, j) = code(cb);
      out.planes[2].at(i, j) = code(cr);
    }
  }
  return out;
}

Picture decodeWith(const Matrix& m, const Picture& ycc) {
  Picture out = blankPicture(ycc.width(), ycc.height(), Sampling::S444);
  const int bw = blockW(ycc.sampling), bh = blockH(ycc.sampling);
  for (int y = 0; y < ycc.height(); ++y) {
    for (int x = 0; x < ycc.width(); ++x) {
      double r, g, b;
      // Chroma is repeated, not interpolated: with bw = 2, columns 0 and 1 both read chroma column
      // 0.
      decodeIdeal(m, ycc.planes[0].at(x, y), ycc.planes[1].at(x / bw, y / bh), ycc.planes[2].at(x / bw, y / bh), r,
                  g, b);
      out.planes[0].at(x, y) = code(r);
      out.planes[1].at(x, y) = code(g);
      out.planes[2].at(x, y) = code(b);
    }
  }
  return out;
}

}  // namespace

Picture withOtherSet(const Picture& ours, const Picture& input, const Case& c) {
  const Matrix& own = matrixOf(c.set);
  const Matrix& other = matrixOf(c.set == Set::Bt709 ? Set::Bt601 : Set::Bt709);
  // The input kind alone picks the direction, so a YCbCr to YCbCr case would be treated as a
  // decode; Layouts does not use this fault.
  const bool encoding = c.input.kind == Input::Rgb;
  const Picture a = encoding ? encodeWith(own, input, c.outSampling) : decodeWith(own, input);
  const Picture b = encoding ? encodeWith(other, input, c.outSampling) : decodeWith(other, input);
  Picture planted = ours;
  for (size_t p = 0; p < 3; ++p) {
    Image& img = planted.planes[p];
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        // Adding the difference keeps our own rounding. For pure red, ideal luma is 81 with BT.601
        // and 63 with BT.709, so our 82 becomes 64. The sum is taken in int because it can leave
        // 0..255.
        const int v = int(img.at(x, y)) + int(b.planes[p].at(x, y)) - int(a.planes[p].at(x, y));
        img.at(x, y) = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
  }
  return planted;
}

// GoogleTest finds this by argument lookup and uses it to show a case by name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.ours << " / " << c.peer; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n = info.param.ours;
  if (n.rfind("zori", 0) == 0) n = n.substr(4);
  // The peer library's name (the first word of the peer) tells apart the
  // cases of one export.
  n.push_back('_');
  // Without a space, find returns npos and the whole peer name is appended. GoogleTest needs
  // unique names, so two cases of one export must differ in the peer's first word.
  n.append(info.param.peer, 0, info.param.peer.find(' '));
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

namespace {

// Fixed, so that a case gets the same picture in both of its tests and in every run.
constexpr uint64_t kSeed = 0x5EED0010;

struct Outputs {
  Picture input, ours, peer;
  StatusCode status = StatusOk;
};

// With ZORCC_PEERS_REPORT set in the environment, every agreement check
// prints what it measured, passing or not: the way to re-measure the
// tolerances.
::testing::AssertionResult reported(const Case& c, ::testing::AssertionResult r) {
  // Only the variable's presence counts: a value of 0 also turns printing on.
  if (std::getenv("ZORCC_PEERS_REPORT")) std::printf("%s vs %s:%s\n", c.ours.c_str(), c.peer.c_str(), r.message());
  return r;
}

Outputs runBoth(const Case& c) {
  Outputs o;
  o.input = makeInput(c.input, kWidth, kHeight, kSeed);
  o.status = c.run(o.input, o.ours);
  c.runPeer(o.input, o.peer);
  return o;
}

}  // namespace

// --- Encoders: RGB or BGR to YCbCr ------------------------------------------

TEST_P(Encoders, AgreesWithPeer) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.ours + " against " + c.peer + " (" + c.tol.why + ")");
  const Outputs o = runBoth(c);
  EXPECT_EQ(o.status, StatusOk);
  EXPECT_TRUE(reported(c, agrees(o.ours, o.peer, c.tol, kYccPlanes)));
}

TEST_P(Encoders, CatchesPlantedFaults) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.ours + " against " + c.peer);
  const Outputs o = runBoth(c);
  EXPECT_FALSE(agrees(swapChroma(o.ours), o.peer, c.tol, kYccPlanes)) << "Cb and Cr exchanged";
  EXPECT_FALSE(agrees(withOtherSet(o.ours, o.input, c), o.peer, c.tol, kYccPlanes)) << "other coefficient set";
}

// --- Decoders: YCbCr to RGB or BGR ------------------------------------------

TEST_P(Decoders, AgreesWithPeer) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.ours + " against " + c.peer + " (" + c.tol.why + ")");
  const Outputs o = runBoth(c);
  EXPECT_EQ(o.status, StatusOk);
  EXPECT_TRUE(reported(c, agrees(o.ours, o.peer, c.tol, kRgbPlanes)));
}

TEST_P(Decoders, CatchesPlantedFaults) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.ours + " against " + c.peer);
  const Outputs o = runBoth(c);
  // A decoder that reads Cb for Cr gives what the correct one gives on the
  // exchanged input.
  Picture swappedOut;
  c.run(swapChroma(o.input), swappedOut);
  EXPECT_FALSE(agrees(swappedOut, o.peer, c.tol, kRgbPlanes)) << "Cb and Cr exchanged";
  EXPECT_FALSE(agrees(withOtherSet(o.ours, o.input, c), o.peer, c.tol, kRgbPlanes)) << "other coefficient set";
}

// --- Layouts: YCbCr to YCbCr, no arithmetic ---------------------------------

TEST_P(Layouts, AgreesWithPeer) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.ours + " against " + c.peer + " (" + c.tol.why + ")");
  const Outputs o = runBoth(c);
  EXPECT_EQ(o.status, StatusOk);
  EXPECT_TRUE(reported(c, agrees(o.ours, o.peer, c.tol, kYccPlanes)));
}

TEST_P(Layouts, CatchesPlantedFaults) {
  const Case& c = GetParam();
  SCOPED_TRACE(c.ours + " against " + c.peer);
  const Outputs o = runBoth(c);
  EXPECT_FALSE(agrees(swapChroma(o.ours), o.peer, c.tol, kYccPlanes)) << "Cb and Cr exchanged";
}

// A binary may link these suites without a case table for each; GoogleTest would otherwise report
// the unused ones as failures.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Encoders);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Decoders);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Layouts);

}  // namespace zorcc::peers
