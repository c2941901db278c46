// YCbCr and YCrCb 4:2:0 to RGB and BGR: every export against a per-pixel
// model (which form covers which columns, which chroma each pixel takes),
// its worked examples and its checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "ycbcr/forms.h"
#include "ycbcr/forms420.h"
#include "ycbcr420_planes.h"
#include "zorcc.h"

namespace zorcc::test420 {
namespace {

// ---------------------------------------------------------------------------
// The exports and their models
// ---------------------------------------------------------------------------

struct Pixel {
  int bytes, r, g, b;
};
constexpr Pixel kBgrC3{3, 2, 1, 0}, kBgrC4{4, 2, 1, 0}, kRgbC3{3, 0, 1, 2}, kRgbC4{4, 0, 1, 2};

enum class Source { P3, P2 };
// Check shapes: planar (plane entries after the size); two-plane with the
// pointers first; two-plane with the size first.
enum class Checks { Planar, TwoPlane, TwoPlaneSizeFirst };

using Form = Rgb8 (*)(int32_t y, int32_t cb, int32_t cr);

// Argument bundle of one call. planes: Y and chroma in the export's order
// (P3: two chroma planes; P2: the pairs in plane 1).
struct Args {
  const uint8_t* planes[3] = {};
  int32_t steps[3] = {};
  // These flags make the array argument itself null, which is a different case from a null entry
  // inside planes.
  bool nullPlaneArray = false;
  bool nullStepArray = false;
  uint8_t* dst = nullptr;
  int32_t dstStep = 0;
  RoiSize roi{};
  uint8_t alpha = 0;
};

using CallFn = StatusCode (*)(const Args&);

// One row of the export table. source and crFirst tell how the chroma bytes are laid out, pixel
// how the output is, and block and tail which arithmetic model() applies to a column; checks
// selects the argument cases and call hides the differing signatures.
struct Decoder {
  const char* name;
  Source source;
  bool crFirst;  // chroma stored Cr first (planes Y, Cr, Cb, or Cr, Cb pairs)
  Pixel pixel;
  Form block;  // columns 0 .. 8 floor(W/8) - 1 (filtered: samples 0 .. v - 1)
  Form tail;   // the remaining pairs
  bool filtered;
  Checks checks;
  CallFn call;
};

// The pointer is worked out at call time rather than stored, so a copied and modified Args refers
// to its own arrays and not to those of the original.
const uint8_t* const* planeArg(const Args& a) { return a.nullPlaneArray ? nullptr : a.planes; }
const int32_t* stepArg(const Args& a) { return a.nullStepArray ? nullptr : a.steps; }

// The lambdas capture nothing and so convert to the plain CallFn pointer. P3 and P2 are also
// enumerators of Source; a function-like macro expands just where a parenthesis follows, so the
// bare names in the table keep their enum meaning.
#define P3(fn) [](const Args& a) { return fn(planeArg(a), stepArg(a), a.dst, a.dstStep, a.roi); }
#define P3A(fn) [](const Args& a) { return fn(planeArg(a), stepArg(a), a.dst, a.dstStep, a.roi, a.alpha); }
// The two-plane exports take each pointer and step separately, so planes[2] and the two null-array
// flags have no effect on them.
#define P2(fn) \
  [](const Args& a) { return fn(a.planes[0], a.steps[0], a.planes[1], a.steps[1], a.dst, a.dstStep, a.roi); }
#define P2A(fn)                                                                                        \
  [](const Args& a) {                                                                                  \
    return fn(a.planes[0], a.steps[0], a.planes[1], a.steps[1], a.dst, a.dstStep, a.roi, a.alpha); \
  }

// Where block and tail name the same form, the column split cannot show in the output; the two
// differ for the planar three-byte, 709, YCrCb planar and filtered entries.
std::vector<Decoder> decoders() {
  using enum Source;
  using enum Checks;
  return {
      {"zoriYCbCr420ToBGR_8u_P3C3R", P3, false, kBgrC3, Inv601Vec12, Inv601Rounded, false, Planar,
       P3(zoriYCbCr420ToBGR_8u_P3C3R)},
      {"zoriYCbCr420ToRGB_8u_P3C3R", P3, false, kRgbC3, Inv601Vec12, Inv601Rounded, false, Planar,
       P3(zoriYCbCr420ToRGB_8u_P3C3R)},
      {"zoriYCbCr420ToBGR_8u_P3C4R", P3, false, kBgrC4, Inv601Vec12Folded420, Inv601Vec12Folded420, false, Planar,
       P3A(zoriYCbCr420ToBGR_8u_P3C4R)},
      {"zoriYCbCr420ToBGR_8u_P2C3R", P2, false, kBgrC3, Inv601Vec12Folded420, Inv601Vec12Folded420, false, TwoPlane,
       P2(zoriYCbCr420ToBGR_8u_P2C3R)},
      {"zoriYCbCr420ToBGR_8u_P2C4R", P2, false, kBgrC4, Inv601Vec12Folded420, Inv601Vec12Folded420, false, TwoPlane,
       P2A(zoriYCbCr420ToBGR_8u_P2C4R)},
      {"zoriYCbCr420ToRGB_8u_P2C3R", P2, false, kRgbC3, Inv601Vec12Folded420, Inv601Vec12Folded420, false, TwoPlane,
       P2(zoriYCbCr420ToRGB_8u_P2C3R)},
      {"zoriYCbCr420ToRGB_8u_P2C4R", P2, false, kRgbC4, Inv601Vec12Folded420, Inv601Vec12Folded420, false, TwoPlane,
       P2A(zoriYCbCr420ToRGB_8u_P2C4R)},
      {"zoriYCbCr420ToBGR_709CSC_8u_P3C3R", P3, false, kBgrC3, Inv709CSCVec13, Inv709CSCRounded, false, Planar,
       P3(zoriYCbCr420ToBGR_709CSC_8u_P3C3R)},
      {"zoriYCbCr420ToBGR_709HDTV_8u_P3C4R", P3, false, kBgrC4, Inv709HDTVVec13Sub, Inv709HDTVRounded, false, Planar,
       P3A(zoriYCbCr420ToBGR_709HDTV_8u_P3C4R)},
      {"zoriYCrCb420ToBGR_8u_P2C3R", P2, true, kBgrC3, Inv601Vec12Folded420CrCb, Inv601Vec12Folded420CrCb, false,
       TwoPlane, P2(zoriYCrCb420ToBGR_8u_P2C3R)},
      {"zoriYCrCb420ToRGB_8u_P2C3R", P2, true, kRgbC3, Inv601Vec12Folded420CrCb, Inv601Vec12Folded420CrCb, false,
       TwoPlane, P2(zoriYCrCb420ToRGB_8u_P2C3R)},
      {"zoriYCrCb420ToBGR_8u_P2C4R", P2, true, kBgrC4, Inv601Vec12Folded420CrCb, Inv601Vec12Folded420CrCb, false,
       TwoPlaneSizeFirst, P2A(zoriYCrCb420ToBGR_8u_P2C4R)},
      {"zoriYCrCb420ToRGB_8u_P2C4R", P2, true, kRgbC4, Inv601Vec12Folded420CrCb, Inv601Vec12Folded420CrCb, false,
       TwoPlaneSizeFirst, P2A(zoriYCrCb420ToRGB_8u_P2C4R)},
      {"zoriYCrCb420ToRGB_8u_P3C4R", P3, true, kRgbC4, Inv601Vec13, Inv601Rounded, false, Planar,
       P3A(zoriYCrCb420ToRGB_8u_P3C4R)},
      {"zoriYCrCb420ToBGR_Filter_8u_P3C4R", P3, true, kBgrC4, Inv601Vec12Truncated, Inv601Exact12Truncated, true,
       Planar, P3A(zoriYCrCb420ToBGR_Filter_8u_P3C4R)},
  };
}

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept, as Call does. An unknown name throws, which fails the test that asked for it.
const Decoder& decoder(const std::string& name) {
  static const std::vector<Decoder> all = decoders();
  for (const auto& d : all)
    if (name == d.name) return d;
  throw std::invalid_argument(name);
}

// GoogleTest finds this by argument-dependent lookup and prints the export name in place of the
// raw bytes of the struct.
void PrintTo(const Decoder& d, std::ostream* os) { *os << d.name; }

// Chroma sample j of chroma row k, whatever the layout.
struct Chroma {
  const std::vector<uint8_t>& c1;
  const std::vector<uint8_t>& c2;
  const Decoder& d;
  int32_t n;
  // The argument passed on is the position in storage, not the component: 0 means the first plane
  // or the first byte of a pair.
  int32_t cb(int32_t k, int32_t j) const { return get(k, j, d.crFirst ? 1 : 0); }
  int32_t cr(int32_t k, int32_t j) const { return get(k, j, d.crFirst ? 0 : 1); }
  int32_t get(int32_t k, int32_t j, int which) const {
    // A row of pairs is 2n bytes long. With n = 4, the second byte of pair 2 in row 1 is at 1 * 8
    // + 2 * 2 + 1 = 13; in separate planes the same sample is at 1 * 4 + 2 = 6.
    if (d.source == Source::P2) return c1[size_t(k) * size_t(2 * n) + size_t(2 * j + which)];
    return (which == 0 ? c1 : c2)[size_t(k) * size_t(n) + size_t(j)];
  }
};

// What the export writes over `out`: every converted pixel by the form of
// its column, with the chroma its column takes.
std::vector<uint8_t> model(const Decoder& d, const std::vector<uint8_t>& y, const Chroma& c, int32_t w, int32_t h,
                           uint8_t alpha, std::vector<uint8_t> out) {
  const int32_t n = w / 2;
  // For w = 14 this is 8: columns 0 to 7 take the block form and 8 to 13 the tail form.
  const int32_t vectorColumns = w / 8 * 8;
  // Counts chroma samples, not columns, and leaves at least the last sample to the tail form, as
  // that one has no right neighbour. w = 16 has 8 samples and gives 0; w = 18 has 9 and gives 8; w
  // = 40 has 20 and gives 16.
  const int32_t vectorSamples = n > 0 ? 8 * ((n - 1) / 8) : 0;  // filtered decoder
  const Pixel px = d.pixel;
  for (int32_t k = 0; k < h / 2; ++k)
    for (int32_t j = 0; j < n; ++j)
      for (int32_t dx = 0; dx < 2; ++dx) {
        const int32_t x = 2 * j + dx;
        int32_t cb = c.cb(k, j), cr = c.cr(k, j);
        bool block = x < vectorColumns;
        if (d.filtered) {
          // Odd columns lie between two samples and take their mean, rounded up on a tie: 100 and
          // 201 give (100 + 201 + 1) >> 1 = 151. The filter works along the row; both pixel rows
          // of a pair read chroma row k.
          if (dx == 1 && j + 1 < n) {
            cb = (cb + c.cb(k, j + 1) + 1) >> 1;
            cr = (cr + c.cr(k, j + 1) + 1) >> 1;
          }
          // Replaces the column test above, because the filtered split is made by sample.
          block = j < vectorSamples;
        }
        for (int32_t row = 2 * k; row < 2 * k + 2; ++row) {
          const Rgb8 rgb = (block ? d.block : d.tail)(y[size_t(row) * size_t(w) + size_t(x)], cb, cr);
          uint8_t* p = &out[size_t(row) * size_t(w * px.bytes) + size_t(x * px.bytes)];
          p[px.r] = rgb.r, p[px.g] = rgb.g, p[px.b] = rgb.b;
          if (px.bytes == 4) p[3] = alpha;
        }
      }
  return out;
}

// One call on guarded planes filled with random bytes.
struct Call {
  const Decoder& d;
  int32_t w, h;
  uint8_t alpha;
  CallPlane y, c1, c2, dst;

  // Members are initialised in declaration order, so alpha is drawn from rng first and then the
  // planes; reordering the members would change the sequence that a seed produces. Chroma sizes
  // are halved rounding down: a 7-pixel row of pairs has 2 * 3 = 6 bytes. A two-plane source gets
  // an empty c2.
  Call(const Decoder& dec, int32_t width, int32_t height, Arrangement layout, Rng& rng, int placement = 0)
      : d(dec),
        w(width),
        h(height),
        alpha(rng.byte()),
        y(makeCallPlane(width, height, layout, rng, placement)),
        c1(makeCallPlane(dec.source == Source::P2 ? 2 * (width / 2) : width / 2, height / 2, layout, rng, placement)),
        c2(makeCallPlane(dec.source == Source::P2 ? 0 : width / 2, dec.source == Source::P2 ? 0 : height / 2, layout,
                     rng, placement)),
        dst(makeCallPlane(int64_t(width) * dec.pixel.bytes, height, layout, rng, placement)) {
    fillImage(y, rng);
    fillImage(c1, rng);
    fillImage(c2, rng);
    // The destination starts random as well, so a write to a pixel that should be left alone shows
    // up against the model.
    fillImage(dst, rng);
  }

  // The pointers lead into this object's planes and are good while it lives. Tests alter the
  // returned copy to provoke a failure without touching the planes.
  Args args() {
    Args a;
    a.planes[0] = y.ptr(), a.planes[1] = c1.ptr(), a.planes[2] = c2.ptr();
    a.steps[0] = y.step(), a.steps[1] = c1.step(), a.steps[2] = c2.step();
    a.dst = dst.ptr();
    a.dstStep = dst.step();
    a.roi = {w, h};
    a.alpha = alpha;
    return a;
  }
  // Y and both chroma planes joined into one vector, so a single comparison before and after the
  // call detects a write to a source.
  std::vector<uint8_t> sources() const {
    std::vector<uint8_t> all = y.rows();
    for (const CallPlane* p : {&c1, &c2}) {
      const auto r = p->rows();
      all.insert(all.end(), r.begin(), r.end());
    }
    return all;
  }
  ::testing::AssertionResult intact() const {
    // Stops at the first damaged plane and returns its message.
    for (const CallPlane* p : {&y, &c1, &c2, &dst})
      if (auto r = p->intact(); !r) return r;
    return ::testing::AssertionSuccess();
  }
  std::string describe() const {
    return std::string(d.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " y " + y.describe() +
           " c1 " + c1.describe() + " c2 " + c2.describe() + " dst " + dst.describe();
  }
  // Uses the present contents of dst as the background for pixels that are not converted, so it
  // has to run before the decoder does.
  std::vector<uint8_t> expected() const {
    // These copies are named because Chroma keeps references to them; they must stay alive until
    // model() returns.
    const std::vector<uint8_t> a = c1.rows(), b = c2.rows();
    return model(d, y.rows(), Chroma{a, b, d, w / 2}, w, h, alpha, dst.rows());
  }

  void check() {
    SCOPED_TRACE(describe());
    // Both snapshots are taken before the call: afterwards the old destination bytes are gone and
    // a changed source could no longer be noticed.
    const std::vector<uint8_t> before = sources();
    const std::vector<uint8_t> want = expected();
    // An odd width or height is a warning, not an error: the whole pairs are still converted,
    // which the next comparison confirms.
    EXPECT_EQ(d.call(args()), (w % 2 || h % 2) ? StatusSizeNotMultiple : StatusOk);
    EXPECT_TRUE(dst.rows() == want) << "destination differs from the model";
    EXPECT_EQ(sources(), before) << "a source was written";
    EXPECT_TRUE(intact());
  }
};

class Decoders : public ::testing::TestWithParam<Decoder> {};

std::string exportName(const ::testing::TestParamInfo<Decoder>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// Against the model
// ---------------------------------------------------------------------------

// Every width up to three 16-pixel steps and beyond with every tail, heights
// 1 to 5, random placements, pads, page flushes (the last byte of a plane
// against an inaccessible page catches any read past the region) and row
// orders.
TEST_P(Decoders, MatchTheModelOverWidthsAndHeights) {
  const Decoder& d = GetParam();
  // The seed comes from the export name, so each export has its own repeatable sequence, whatever
  // order the tests run in.
  Rng rng(test::seedOf(d.name));
  for (int32_t w : sweepWidths())
    for (int32_t h = 1; h <= 5; ++h) {
      Call c(d, w, h, Arrangement::Random, rng);
      c.check();
      // Stops at the first size that fails; the trace from describe() already names the size and
      // layout, and further sizes would bury it.
      if (HasFailure()) return;
    }
}

TEST_P(Decoders, MatchTheModelAtEveryPlacement) {
  Rng rng(7);
  // The odd width 77 has nine blocks of 8 columns, two tail pairs and one unconverted column, so
  // each of the 16 placements passes through the three cases.
  for (int placement = 0; placement < 16; ++placement) {
    Call c(GetParam(), 77, 4, Arrangement::Packed, rng, placement);
    c.check();
  }
}

// Rows on 16-byte boundaries take the aligned loads and stores where an
// export has them; the bytes are the model's all the same.
TEST_P(Decoders, MatchTheModelOnAlignedRows) {
  Rng rng(11);
  for (int32_t w : {16, 18, 64, 77}) {
    Call c(GetParam(), w, 6, Arrangement::Aligned, rng);
    c.check();
  }
}

TEST_P(Decoders, AllocateNothing) {
  Rng rng(3);
  // The Call is built outside the measured expression because its own vectors and planes may
  // allocate; args() returns plain arrays and scalars.
  Call c(GetParam(), 40, 4, Arrangement::Random, rng);
  EXPECT_NO_ALLOCATION(c.d.call(c.args()));
}

INSTANTIATE_TEST_SUITE_P(Ycbcr420, Decoders, ::testing::ValuesIn(decoders()), exportName);

// ---------------------------------------------------------------------------
// Worked examples
// ---------------------------------------------------------------------------

// Decodes rows of one (Y, Cb, Cr) through an export, two rows high; returns
// the R, G, B of each pixel of row 0 and checks row 1 is the same.
std::vector<Rgb8> uniform(const std::string& name, int32_t w, uint8_t y, uint8_t cb, uint8_t cr) {
  const Decoder& d = decoder(name);
  Rng rng(1);
  Call c(d, w, 2, Arrangement::Packed, rng);
  c.y.setRows(std::vector<uint8_t>(size_t(2 * w), y));
  std::vector<uint8_t> chroma(c.c1.rows().size());
  // Even bytes hold the component that is stored first. With crFirst unset, byte 0 compares true
  // with false and takes Cb, and byte 1 compares false with false and takes Cr.
  for (size_t i = 0; i < chroma.size(); ++i) chroma[i] = (i % 2 == 0) == d.crFirst ? cr : cb;
  if (d.source == Source::P3) {
    // Two luma rows need a single chroma row, hence w / 2 samples per plane; the planes swap roles
    // when Cr comes first.
    c.c1.setRows(std::vector<uint8_t>(size_t(w / 2), d.crFirst ? cr : cb));
    c.c2.setRows(std::vector<uint8_t>(size_t(w / 2), d.crFirst ? cb : cr));
  } else {
    c.c1.setRows(chroma);
  }
  EXPECT_EQ(d.call(c.args()), w % 2 ? StatusSizeNotMultiple : StatusOk);
  const std::vector<uint8_t> out = c.dst.rows();
  const size_t rowBytes = size_t(w * d.pixel.bytes);
  // Leaves the unconverted last pixel of an odd width out of the row comparison, as it still holds
  // differing random bytes.
  const size_t converted = size_t(2 * (w / 2) * d.pixel.bytes);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + std::ptrdiff_t(converted), out.begin() + std::ptrdiff_t(rowBytes)));
  std::vector<Rgb8> rgb;
  for (int32_t x = 0; x < 2 * (w / 2); ++x) {
    const uint8_t* p = &out[size_t(x * d.pixel.bytes)];
    rgb.push_back({p[d.pixel.r], p[d.pixel.g], p[d.pixel.b]});
    if (d.pixel.bytes == 4) {
      EXPECT_EQ(p[3], c.alpha);
    }
  }
  return rgb;
}

// The expected result when each of the n pixels has the same colour.
std::vector<Rgb8> same(size_t n, Rgb8 v) { return std::vector<Rgb8>(n, v); }

TEST(Ycbcr420DecodeExamples, BlackAndWhite) {
  for (const Decoder& d : decoders()) {
    SCOPED_TRACE(d.name);
    const std::string name = d.name;
    const bool hdtv = name.find("709HDTV") != std::string::npos;
    // Width 18 is 16 block columns plus one tail pair for the filtered decoder as well, so each
    // export shows both of its forms. The 709HDTV form does not stretch the range: 16 stays 16 and
    // 235 stays 235.
    EXPECT_EQ(uniform(name, 18, 16, 128, 128), same(18, hdtv ? Rgb8{16, 16, 16} : Rgb8{0, 0, 0}));
    // Studio white: 255 but for the YCrCb pair decoders' green and the
    // filtered decoder, which does not round.
    Rgb8 white{255, 255, 255};
    if (hdtv) white = {235, 235, 235};
    // The form's function pointer identifies this family, which spares a list of export names.
    if (d.block == Inv601Vec12Folded420CrCb) white = {255, 254, 255};
    if (d.filtered) white = {254, 254, 254};
    EXPECT_EQ(uniform(name, 18, 235, 128, 128), same(18, white));
  }
}

TEST(Ycbcr420DecodeExamples, SaturationOfFarOutSums) {
  for (const char* name : {"zoriYCbCr420ToBGR_8u_P3C3R", "zoriYCbCr420ToRGB_8u_P2C4R", "zoriYCbCr420ToBGR_8u_P3C4R"}) {
    SCOPED_TRACE(name);
    // With both chroma bytes at an end of their range, red and blue leave 0 to 255 and clamp.
    // Green subtracts its chroma terms, so it moves the other way and stays inside.
    EXPECT_EQ(uniform(name, 18, 0, 0, 0), same(18, Rgb8{0, 136, 0}));
    EXPECT_EQ(uniform(name, 18, 255, 255, 255), same(18, Rgb8{255, 125, 255}));
  }
  EXPECT_EQ(uniform("zoriYCbCr420ToBGR_709HDTV_8u_P3C4R", 18, 0, 0, 0), same(18, Rgb8{0, 82, 0}));
}

// Columns 0 .. 8 floor(W/8) - 1 by the block form, the rest by the tail
// form: (16, 16, 18) gives G 134 and 133 in the BT.601 planar decoders.
TEST(Ycbcr420DecodeExamples, BlockAndTailColumns) {
  // blockColumns is where green changes from blockG to tailG. Width 7 has no full block and is
  // tail throughout; 14 gives 8, 16 has no tail and 30 gives 24.
  struct Case {
    const char* name;
    int32_t w;
    uint8_t y, cb, cr;
    uint8_t blockG, tailG;
    int32_t blockColumns;
  };
  for (const Case& c : {Case{"zoriYCbCr420ToBGR_8u_P3C3R", 7, 16, 16, 18, 134, 133, 0},
                        Case{"zoriYCbCr420ToRGB_8u_P3C3R", 14, 16, 16, 18, 134, 133, 8},
                        Case{"zoriYCbCr420ToRGB_8u_P3C3R", 16, 16, 16, 18, 134, 133, 16},
                        Case{"zoriYCbCr420ToBGR_709CSC_8u_P3C3R", 30, 16, 16, 20, 81, 82, 24},
                        Case{"zoriYCbCr420ToBGR_709HDTV_8u_P3C4R", 14, 16, 16, 17, 88, 87, 8},
                        Case{"zoriYCrCb420ToRGB_8u_P3C4R", 14, 16, 16, 24, 129, 128, 8}}) {
    SCOPED_TRACE(c.name);
    const std::vector<Rgb8> px = uniform(c.name, c.w, c.y, c.cb, c.cr);
    // The odd last column is not returned: width 7 yields six pixels.
    ASSERT_EQ(px.size(), size_t(c.w / 2 * 2));
    for (size_t x = 0; x < px.size(); ++x) EXPECT_EQ(px[x].g, x < size_t(c.blockColumns) ? c.blockG : c.tailG) << x;
  }
}

TEST(Ycbcr420DecodeExamples, FoldedFormsOfTheTwinFamilies) {
  // Mid-grey: (130, 131, 130) through the folded form, (130, 130, 130)
  // through the BT.601 planar three-byte decoders' block form.
  EXPECT_EQ(uniform("zoriYCbCr420ToBGR_8u_P2C3R", 16, 128, 128, 128), same(16, Rgb8{130, 131, 130}));
  EXPECT_EQ(uniform("zoriYCbCr420ToBGR_8u_P3C3R", 16, 128, 128, 128), same(16, Rgb8{130, 130, 130}));
  // The same colour gives 135 or 134 depending on the stored chroma order, so the two folded forms
  // cannot be exchanged.
  EXPECT_EQ(uniform("zoriYCbCr420ToBGR_8u_P2C4R", 18, 16, 16, 16)[0].g, 135);
  EXPECT_EQ(uniform("zoriYCrCb420ToBGR_8u_P2C4R", 18, 16, 16, 16)[0].g, 134);
  // Chroma bytes (Cr, Cb) = (240, 90) with Y 81: saturated red.
  EXPECT_EQ(uniform("zoriYCrCb420ToRGB_8u_P2C3R", 18, 81, 90, 240), same(18, Rgb8{254, 0, 0}));
}

// The filtered decoder's odd columns: the mean of the sample and its right
// neighbour, the last one its own sample.
TEST(Ycbcr420DecodeExamples, FilteredChroma) {
  const Decoder& d = decoder("zoriYCrCb420ToBGR_Filter_8u_P3C4R");
  Rng rng(2);
  Call c(d, 4, 2, Arrangement::Packed, rng);
  c.y.setRows(std::vector<uint8_t>(8, 120));
  c.c1.setRows({50, 50});    // Cr
  c.c2.setRows({100, 201});  // Cb
  EXPECT_EQ(d.call(c.args()), StatusOk);
  const std::vector<uint8_t> out = c.dst.rows();
  // Column 0 takes sample 0, column 1 the rounded mean 151, column 2 sample 1, and column 3
  // repeats sample 1 for want of a neighbour. Cr is equal in both samples and so stays 50.
  const int32_t cbs[] = {100, 151, 201, 201};
  for (int32_t x = 0; x < 4; ++x) {
    // Two samples give a block count of 8 * (1 / 8) = 0, so the exact form covers the whole row.
    // The bytes are then compared in B, G, R order.
    const Rgb8 want = Inv601Exact12Truncated(120, cbs[x], 50);
    EXPECT_EQ(out[size_t(4 * x)], want.b) << x;
    EXPECT_EQ(out[size_t(4 * x + 1)], want.g) << x;
    EXPECT_EQ(out[size_t(4 * x + 2)], want.r) << x;
  }
  // W = 16: every sample by the exact form (the last always is, and v = 0);
  // W = 18: columns 0..15 by the block form; (16, 16, 16) gives G 135 and 134.
  const std::vector<Rgb8> w16 = uniform(d.name, 16, 16, 16, 16);
  for (const Rgb8& p : w16) EXPECT_EQ(p.g, 134);
  const std::vector<Rgb8> w18 = uniform(d.name, 18, 16, 16, 16);
  for (size_t x = 0; x < w18.size(); ++x) EXPECT_EQ(w18[x].g, x < 16 ? 135 : 134) << x;
  const std::vector<Rgb8> w40 = uniform(d.name, 40, 16, 16, 16);
  for (size_t x = 0; x < w40.size(); ++x) EXPECT_EQ(w40[x].g, x < 32 ? 135 : 134) << x;
}

// A one-pixel-wide region has no chroma sample and so no split: nothing is
// read or written, the region flush against inaccessible pages.
TEST(Ycbcr420DecodeExamples, FilteredOnePixelWideRegion) {
  const Decoder& d = decoder("zoriYCrCb420ToBGR_Filter_8u_P3C4R");
  Rng rng(4);
  for (int32_t h : {1, 2, 7}) {
    Call c(d, 1, h, Arrangement::Random, rng);
    // The snapshot shows that the warning status comes with an untouched destination, even for
    // heights that do contain whole row pairs.
    const std::vector<uint8_t> before = c.dst.rows();
    EXPECT_EQ(d.call(c.args()), StatusSizeNotMultiple);
    EXPECT_EQ(c.dst.rows(), before);
    EXPECT_TRUE(c.intact());
  }
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

using Cases = std::vector<test::CheckCase<Args>>;

// Small edits applied to a valid Args, one fault each. The index and the size are captured by
// value, so the returned closures do not depend on the factory call that made them.
auto nullPlane = [](int i) { return [i](Args& a) { a.planes[i] = nullptr; }; };
auto nullArray = [](Args& a) { a.nullPlaneArray = true; };
auto nullSteps = [](Args& a) { a.nullStepArray = true; };
auto nullDst = [](Args& a) { a.dst = nullptr; };
auto width = [](int32_t v) { return [v](Args& a) { a.roi.width = v; }; };
auto height = [](int32_t v) { return [v](Args& a) { a.roi.height = v; }; };
// Joins several edits into one, applied left to right, to learn which of two faults an export
// reports.
template <typename... F>
auto both(F... f) {
  return [=](Args& a) { (f(a), ...); };
}

// Shared by the three check shapes. Zero and negative sizes are errors, while width 1 and odd
// heights merely warn; a zero destination step is accepted.
Cases sizeCases() {
  return {{"valid", [](Args&) {}, StatusOk},
          {"width 0", width(0), StatusBadSize},
          {"height 0", height(0), StatusBadSize},
          {"width -1", width(-1), StatusBadSize},
          {"height INT_MIN", height(INT_MIN), StatusBadSize},
          {"width 1", width(1), StatusSizeNotMultiple},
          {"height 1", height(1), StatusSizeNotMultiple},
          {"height 3", height(3), StatusSizeNotMultiple},
          {"zero destination step", [](Args& a) { a.dstStep = 0; }, StatusOk}};
}

// The entries with two faults show three stages: null pSrc or pDst first, then the size, then the
// plane entries and srcStep. So a null pSrc[1] with width 0 is a bad size, but a null pSrc with
// width 0 is a null pointer.
Cases planarCases() {
  Cases c = sizeCases();
  c.insert(c.end(), {{"null pSrc", nullArray, StatusNullPointer},
                     {"null pDst", nullDst, StatusNullPointer},
                     {"null pSrc[0]", nullPlane(0), StatusNullPointer},
                     {"null pSrc[1]", nullPlane(1), StatusNullPointer},
                     {"null pSrc[2]", nullPlane(2), StatusNullPointer},
                     {"null srcStep", nullSteps, StatusNullPointer},
                     {"null pSrc[1], width 0", both(nullPlane(1), width(0)), StatusBadSize},
                     {"null pSrc[2], width 0", both(nullPlane(2), width(0)), StatusBadSize},
                     {"null srcStep, height 0", both(nullSteps, height(0)), StatusBadSize},
                     {"null pSrc, width 0", both(nullArray, width(0)), StatusNullPointer},
                     {"null pDst, height 0", both(nullDst, height(0)), StatusNullPointer}});
  return c;
}

// Pointers are examined before the size here, so a null pointer wins when the width is 0 as well.
Cases twoPlaneCases() {
  Cases c = sizeCases();
  c.insert(c.end(), {{"null pSrcY", nullPlane(0), StatusNullPointer},
                     {"null pSrcCbCr", nullPlane(1), StatusNullPointer},
                     {"null pDst", nullDst, StatusNullPointer},
                     {"null pSrcCbCr, width 0", both(nullPlane(1), width(0)), StatusNullPointer},
                     {"null pDst, width 0", both(nullDst, width(0)), StatusNullPointer}});
  return c;
}

// The reverse of twoPlaneCases: with both faults present the size is reported.
Cases twoPlaneSizeFirstCases() {
  Cases c = sizeCases();
  c.insert(c.end(), {{"null pSrcY", nullPlane(0), StatusNullPointer},
                     {"null pSrcCbCr", nullPlane(1), StatusNullPointer},
                     {"null pDst", nullDst, StatusNullPointer},
                     {"null pDst, width 0", both(nullDst, width(0)), StatusBadSize},
                     {"null pSrcY, height 0", both(nullPlane(0), height(0)), StatusBadSize},
                     {"null pSrcCbCr, width -7", both(nullPlane(1), width(-7)), StatusBadSize}});
  return c;
}

TEST_P(Decoders, CheckTheirArgumentsInOrder) {
  const Decoder& d = GetParam();
  Rng rng(9);
  // A 4x4 region has whole pairs both ways, so the unedited arguments return StatusOk and any
  // other status comes from the edit.
  Call c(d, 4, 4, Arrangement::Random, rng);
  // Declared outside the two lambdas because they share it: the first records the destination just
  // before the call and the second compares against that record.
  std::vector<uint8_t> before;
  const Cases cases = d.checks == Checks::Planar     ? planarCases()
                      : d.checks == Checks::TwoPlane ? twoPlaneCases()
                                                     : twoPlaneSizeFirstCases();
  test::expectCheckOrder<Args>(
      c.args(),
      [&](const Args& a) {
        before = c.dst.rows();
        return d.call(a);
      },
      cases,
      [&]() -> ::testing::AssertionResult {
        if (c.dst.rows() != before) return ::testing::AssertionFailure() << "the destination was written";
        return c.intact();
      });
}

}  // namespace
}  // namespace zorcc::test420
