// RGB and BGR to YCbCr and YCrCb 4:2:0: every export against a per-pixel
// model (which form covers which columns), its worked examples and its
// checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/alloc_counter.h"
#include "support/check_order.h"
#include "support/random.h"
#include "ycbcr/forms.h"
#include "ycbcr420_planes.h"
#include "zorcc.h"

namespace zorcc::test420 {
namespace {

// ---------------------------------------------------------------------------
// The exports and their models
// ---------------------------------------------------------------------------

struct Pixel {
  // Size of a pixel in bytes, then the byte offset of each channel inside it. In a BGR pixel red
  // sits at offset 2 and blue at 0. The four-byte layouts use offsets 0 to 2 only, so offset 3
  // belongs to no channel.
  int bytes, r, g, b;
};
constexpr Pixel kBgrC3{3, 2, 1, 0}, kBgrC4{4, 2, 1, 0}, kRgbC3{3, 0, 1, 2}, kRgbC4{4, 0, 1, 2};

// P2 is a luma plane plus one plane of interleaved Cb, Cr pairs. P3 has separate chroma planes
// with Cb first, and YCrCb has the same three planes with Cr first.
enum class Dest { P2, P3, YCrCb };
// Check shapes: two-plane; planar with the planes tested before the size;
// planar with the planes tested after it.
enum class Checks { TwoPlane, PlanesFirst, PlanesAfterSize };

using P2Fn = StatusCode (*)(const uint8_t*, int32_t, uint8_t*, int32_t, uint8_t*, int32_t, RoiSize);
using P3Fn = StatusCode (*)(const uint8_t*, int32_t, uint8_t* const*, const int32_t*, RoiSize);
using SplitFn = int32_t (*)(int32_t w);

// The split functions return how many leading columns take the block form; the rest take the exact
// form. Each result is even, so the boundary never falls inside a 2x2 block. Here 18 gives 16 and
// 77 gives 72.
int32_t eights(int32_t w) { return w / 8 * 8; }
// Whole sixteens, then one group of four if the width modulo 8 is at least 4. Width 28 gives 16 +
// 4 = 20 and width 22 also gives 20, but 24 gives only 16 and 8 gives 0, so a full group of eight
// can be left to the exact form.
int32_t sixteensPlusFour(int32_t w) { return w / 16 * 16 + (w % 8 >= 4 ? 4 : 0); }
// Width 14 gives 12, and at most three columns are left over.
int32_t fours(int32_t w) { return w / 4 * 4; }

// One row of the table that drives these tests: how to call an export and how to predict its
// bytes, status and check order.
struct Encoder {
  const char* name;
  Pixel pixel;
  Dest dest;
  CoeffSet set;      // exact form of the remaining blocks
  VecLuma luma;      // block form
  VecChroma chroma;  // block form, on the sums of four
  SplitFn split;     // block columns V of a row of W
  // Smallest accepted width and height. Below it the expected status is StatusBadSize; from it
  // upwards an odd size gives StatusSizeNotMultiple. With a minimum of 1, a width of 1 therefore
  // reports the odd size instead of the bad one.
  int32_t minSize;
  Checks checks;
  // Exactly one of the two pointers is set, and it must agree with dest because call() picks the
  // pointer by dest without testing it for null.
  P2Fn p2 = nullptr;
  P3Fn p3 = nullptr;
};

// The parameterized tests and the fourth-byte test take their exports from this table, so a new
// row is covered by them at once. Three-plane rows pass nullptr for p2 to reach the p3 field.
std::vector<Encoder> encoders() {
  using enum Dest;
  using enum Checks;
  // The two luma block forms differ visibly on gray 100: the first gives 101 and the second gives
  // 102, which is also the exact result. Swapping them in a row breaks the worked examples.
  const VecLuma y1026 = kFwd601Vec14LumaQuad, y1056 = kFwd601Vec14Luma;
  return {
      {"zoriBGRToYCbCr420_709CSC_8u_AC4P2R", kBgrC4, P2, Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma,
       eights, 2, TwoPlane, zoriBGRToYCbCr420_709CSC_8u_AC4P2R},
      {"zoriBGRToYCbCr420_709CSC_8u_AC4P3R", kBgrC4, P3, Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma,
       sixteensPlusFour, 2, PlanesFirst, nullptr, zoriBGRToYCbCr420_709CSC_8u_AC4P3R},
      {"zoriBGRToYCbCr420_709CSC_8u_C3P2R", kBgrC3, P2, Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma,
       eights, 2, TwoPlane, zoriBGRToYCbCr420_709CSC_8u_C3P2R},
      {"zoriBGRToYCbCr420_709CSC_8u_C3P3R", kBgrC3, P3, Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma,
       sixteensPlusFour, 2, PlanesFirst, nullptr, zoriBGRToYCbCr420_709CSC_8u_C3P3R},
      {"zoriBGRToYCbCr420_709HDTV_8u_AC4P3R", kBgrC4, P3, Coeffs709HDTV, kFwd709HDTVVec15Luma, kFwd709HDTVVec15Quad,
       sixteensPlusFour, 2, PlanesFirst, nullptr, zoriBGRToYCbCr420_709HDTV_8u_AC4P3R},
      {"zoriBGRToYCbCr420_8u_AC4P2R", kBgrC4, P2, Coeffs601, y1026, kFwd601Vec14Quad, eights, 1, TwoPlane,
       zoriBGRToYCbCr420_8u_AC4P2R},
      {"zoriBGRToYCbCr420_8u_AC4P3R", kBgrC4, P3, Coeffs601, kFwd601Vec15Luma, kFwd601Vec15Chroma, fours, 2,
       PlanesFirst, nullptr, zoriBGRToYCbCr420_8u_AC4P3R},
      {"zoriBGRToYCbCr420_8u_C3P2R", kBgrC3, P2, Coeffs601, y1026, kFwd601Vec14Quad, eights, 1, TwoPlane,
       zoriBGRToYCbCr420_8u_C3P2R},
      {"zoriBGRToYCbCr420_8u_C3P3R", kBgrC3, P3, Coeffs601, y1056, kFwd601Vec14Quad, eights, 2, PlanesFirst, nullptr,
       zoriBGRToYCbCr420_8u_C3P3R},
      {"zoriBGRToYCrCb420_709CSC_8u_AC4P3R", kBgrC4, YCrCb, Coeffs709CSC, kFwd709CSCVec15Luma,
       kFwd709CSCVec15Chroma, sixteensPlusFour, 2, PlanesFirst, nullptr, zoriBGRToYCrCb420_709CSC_8u_AC4P3R},
      {"zoriBGRToYCrCb420_709CSC_8u_C3P3R", kBgrC3, YCrCb, Coeffs709CSC, kFwd709CSCVec15Luma, kFwd709CSCVec15Chroma,
       sixteensPlusFour, 2, PlanesFirst, nullptr, zoriBGRToYCrCb420_709CSC_8u_C3P3R},
      {"zoriBGRToYCrCb420_8u_AC4P3R", kBgrC4, YCrCb, Coeffs601, kFwd601Vec15Luma, kFwd601Vec15Chroma, fours, 2,
       PlanesFirst, nullptr, zoriBGRToYCrCb420_8u_AC4P3R},
      {"zoriBGRToYCrCb420_8u_C3P3R", kBgrC3, YCrCb, Coeffs601, y1056, kFwd601Vec14Quad, eights, 2, PlanesFirst,
       nullptr, zoriBGRToYCrCb420_8u_C3P3R},
      {"zoriRGBToYCbCr420_8u_C3P2R", kRgbC3, P2, Coeffs601, y1026, kFwd601Vec14Quad, eights, 1, TwoPlane,
       zoriRGBToYCbCr420_8u_C3P2R},
      {"zoriRGBToYCbCr420_8u_C3P3R", kRgbC3, P3, Coeffs601, y1026, kFwd601Vec14Quad, eights, 1, PlanesAfterSize,
       nullptr, zoriRGBToYCbCr420_8u_C3P3R},
      {"zoriRGBToYCbCr420_8u_C4P2R", kRgbC4, P2, Coeffs601, y1026, kFwd601Vec14Quad, eights, 1, TwoPlane,
       zoriRGBToYCbCr420_8u_C4P2R},
      {"zoriRGBToYCrCb420_8u_AC4P3R", kRgbC4, YCrCb, Coeffs601, kFwd601Vec15Luma, kFwd601Vec15Chroma, fours, 2,
       PlanesFirst, nullptr, zoriRGBToYCrCb420_8u_AC4P3R},
  };
}

// Looks up a row by its export name. The table is static, so the returned reference stays valid
// for the rest of the run, which matters because Call keeps a reference and not a copy.
const Encoder& encoder(const std::string& name) {
  static const std::vector<Encoder> all = encoders();
  for (const auto& e : all)
    if (name == e.name) return e;
  // A misspelled name ends the calling test with an exception, so it cannot silently test some
  // other export.
  throw std::invalid_argument(name);
}

// The arguments of one call, planar and two-plane alike: planes[0] luma;
// P2 planes[1] the pairs; P3 planes[1], planes[2] in the export's order.
struct Args {
  const uint8_t* src = nullptr;
  int32_t srcStep = 0;
  uint8_t* planes[3] = {};
  int32_t steps[3] = {};
  // The plane and step arrays are members and so never have a null address. These flags make
  // call() pass a null array pointer instead; two-plane calls ignore them.
  bool nullPlaneArray = false;
  bool nullStepArray = false;
  RoiSize roi{};
};

// Maps the common argument set to the export's own signature. For a two-plane export planes[2] and
// steps[2] are dropped; a three-plane export receives the arrays themselves.
StatusCode call(const Encoder& e, const Args& a) {
  if (e.dest == Dest::P2) return e.p2(a.src, a.srcStep, a.planes[0], a.steps[0], a.planes[1], a.steps[1], a.roi);
  return e.p3(a.src, a.srcStep, a.nullPlaneArray ? nullptr : a.planes, a.nullStepArray ? nullptr : a.steps, a.roi);
}

// Luma W x H and chroma floor(W/2) x floor(H/2) (pairs for P2), in the
// export's plane order.
struct Image {
  // Rows are stored without padding, so equality compares image bytes only and not what lies
  // between rows. For a two-plane export c1 holds the pairs.
  std::vector<uint8_t> y, c1, c2;
  bool operator==(const Image&) const = default;
};

// What the export writes over `out`: each 2x2 block by the form of its
// columns; bytes outside the written area stay as they were.
Image model(const Encoder& e, const std::vector<uint8_t>& src, int32_t w, int32_t h, Image out) {
  // Columns below v use the block form. For width 18 split by eights v is 16, so chroma samples 0
  // to 7 are block results and sample 8 is exact.
  const int32_t v = e.split(w);
  // Rounding down leaves out an odd last column, just as h / 2 leaves out an odd last row. Width 5
  // gives two blocks per row, and column 4 stays as it was.
  const int32_t n = w / 2;
  const Pixel px = e.pixel;
  for (int32_t j = 0; j < h / 2; ++j) {
    for (int32_t i = 0; i < n; ++i) {
      // The choice is made once per 2x2 block, so its four luma samples and its chroma share one
      // form.
      const bool block = 2 * i < v;
      int32_t sR = 0, sG = 0, sB = 0;
      for (int32_t dy = 0; dy < 2; ++dy)
        for (int32_t dx = 0; dx < 2; ++dx) {
          const int32_t x = 2 * i + dx, row = 2 * j + dy;
          const uint8_t* p = &src[size_t(row) * size_t(w * px.bytes) + size_t(x * px.bytes)];
          const int32_t r = p[px.r], g = p[px.g], b = p[px.b];
          out.y[size_t(row) * size_t(w) + size_t(x)] = block ? fwdVecY(e.luma, r, g, b) : fwdExactY(e.set, r, g, b);
          // Chroma is computed from channel sums over the four pixels, each 0 to 1020, not from a
          // rounded average. Dividing here would lose the low two bits that the rounding depends
          // on.
          sR += r, sG += g, sB += b;
        }
      const CbCr8 c = block ? fwdVecCbCr(e.chroma, sR, sG, sB) : fwdExactCbCr(e.set, sR, sG, sB, kExactQuad);
      if (e.dest == Dest::P2) {
        // A row of pairs is 2 * n bytes, which is one less than w when the width is odd; w as the
        // stride would shift every row after the first.
        out.c1[size_t(j) * size_t(2 * n) + size_t(2 * i)] = c.cb;
        out.c1[size_t(j) * size_t(2 * n) + size_t(2 * i + 1)] = c.cr;
      } else {
        // Only the plane order changes between the two three-plane layouts; the values themselves
        // are the same.
        const bool crFirst = e.dest == Dest::YCrCb;
        out.c1[size_t(j) * size_t(n) + size_t(i)] = crFirst ? c.cr : c.cb;
        out.c2[size_t(j) * size_t(n) + size_t(i)] = crFirst ? c.cb : c.cr;
      }
    }
  }
  return out;
}

// One call on guarded planes: source and destination filled with random
// bytes, the result compared with the model.
struct Call {
  // Held by reference, so the encoder must outlive the Call.
  const Encoder& e;
  int32_t w, h;
  // Members are initialized in declaration order, and each plane may draw from the same generator.
  // Reordering these fields would change the random layouts that a given seed produces.
  CallPlane src, y, c1, c2;

  // Plane widths are in bytes: the source is width * bytes, and the chroma plane of pairs is 2 *
  // (width / 2). A two-plane export gets an empty c2, so the code that walks the planes needs no
  // special case.
  Call(const Encoder& enc, int32_t width, int32_t height, Arrangement layout, Rng& rng, int placement = 0)
      : e(enc),
        w(width),
        h(height),
        src(makeCallPlane(int64_t(width) * enc.pixel.bytes, height, layout, rng, placement)),
        y(makeCallPlane(width, height, layout, rng, placement)),
        c1(makeCallPlane(enc.dest == Dest::P2 ? 2 * (width / 2) : width / 2, height / 2, layout, rng, placement)),
        c2(makeCallPlane(enc.dest == Dest::P2 ? 0 : width / 2, enc.dest == Dest::P2 ? 0 : height / 2, layout, rng,
                     placement)) {
    fillImage(src, rng);
    fillImage(y, rng);
    fillImage(c1, rng);
    fillImage(c2, rng);
  }

  // The pointers refer to this Call's own planes and are valid only while it lives. Tests change
  // the returned copy to make faulty arguments without touching the planes.
  Args args() {
    Args a;
    a.src = src.ptr();
    a.srcStep = src.step();
    a.planes[0] = y.ptr(), a.planes[1] = c1.ptr(), a.planes[2] = c2.ptr();
    a.steps[0] = y.step(), a.steps[1] = c1.step(), a.steps[2] = c2.step();
    a.roi = {w, h};
    return a;
  }
  // Copies the current destination bytes. Tests take one copy before a call and one after, so the
  // copy must not be delayed past the call.
  Image image() const { return {y.rows(), c1.rows(), c2.rows()}; }
  ::testing::AssertionResult intact() const {
    // The source is included, so a write beside the source is caught as well as one beside a
    // destination. The first damaged plane is the one reported.
    for (const CallPlane* p : {&src, &y, &c1, &c2})
      if (auto r = p->intact(); !r) return r;
    return ::testing::AssertionSuccess();
  }
  std::string describe() const {
    return std::string(e.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " src " + src.describe() +
           " y " + y.describe() + " c1 " + c1.describe() + " c2 " + c2.describe();
  }

  // Calls the export and checks status, bytes and guards.
  void check() {
    SCOPED_TRACE(describe());
    // Copied before the call, so the model works from bytes the export cannot alter and the later
    // comparison can show a write to the source.
    const std::vector<uint8_t> source = src.rows();
    const bool tooSmall = w < e.minSize || h < e.minSize;
    // An odd size is not an early exit: the model still expects the even part to be written. For
    // 5x4 the columns 0 to 3 change although the status is StatusSizeNotMultiple. Below the
    // minimum, nothing may change.
    const Image expected = tooSmall ? image() : model(e, source, w, h, image());
    const StatusCode status = call(e, args());
    // The minimum is tested before evenness, so 1x5 gives StatusBadSize when the minimum is 2 and
    // StatusSizeNotMultiple when it is 1.
    EXPECT_EQ(status, tooSmall ? StatusBadSize : (w % 2 || h % 2) ? StatusSizeNotMultiple : StatusOk);
    const Image got = image();
    EXPECT_TRUE(got.y == expected.y) << "luma differs";
    EXPECT_TRUE(got.c1 == expected.c1) << "chroma plane 1 differs";
    EXPECT_TRUE(got.c2 == expected.c2) << "chroma plane 2 differs";
    EXPECT_EQ(src.rows(), source) << "the source was written";
    EXPECT_TRUE(intact());
  }
};

class Encoders : public ::testing::TestWithParam<Encoder> {};

// GoogleTest finds this by argument-dependent lookup and prints the export's name for a failing
// parameter, where it would otherwise dump the struct's bytes.
void PrintTo(const Encoder& e, std::ostream* os) { *os << e.name; }

// Becomes the suffix of each test name, so names in the table must be unique and made of letters,
// digits and underscores.
std::string exportName(const ::testing::TestParamInfo<Encoder>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// Against the model
// ---------------------------------------------------------------------------

// Every width up to three 16-pixel steps and beyond with every tail, heights
// 1 to 5, random placements, pads, page flushes and row orders: the bytes of
// the model, nothing outside the written area (odd last column and row
// included) touched, nothing read beyond the region's rows.
TEST_P(Encoders, MatchTheModelOverWidthsAndHeights) {
  const Encoder& e = GetParam();
  // Seeding from the name gives each export its own repeatable sequence, whichever other tests
  // run.
  Rng rng(test::seedOf(e.name));
  for (int32_t w : sweepWidths())
    for (int32_t h = 1; h <= 5; ++h) {
      Call run(e, w, h, Arrangement::Random, rng);
      run.check();
      // Stops at the first failing size, since one wrong formula would otherwise repeat its report
      // for the remaining sizes.
      if (HasFailure()) return;
    }
}

// Each placement 0..15 of every plane, with rows packed against each other.
TEST_P(Encoders, MatchTheModelAtEveryPlacement) {
  Rng rng(7);
  for (int placement = 0; placement < 16; ++placement) {
    // Width 77 has an odd last column that must stay untouched. Splitting by eights leaves columns
    // 72 to 75 to the exact form, and sixteens plus four leaves 68 to 75.
    Call run(GetParam(), 77, 4, Arrangement::Packed, rng, placement);
    run.check();
  }
}

// Rows starting on 16-byte boundaries (the C4 two-plane encoder's aligned
// loads) give the model's bytes too.
TEST_P(Encoders, MatchTheModelOnAlignedRows) {
  Rng rng(11);
  for (int32_t w : {16, 64, 77}) {
    Call run(GetParam(), w, 6, Arrangement::Aligned, rng);
    run.check();
  }
}

TEST_P(Encoders, AllocateNothing) {
  Rng rng(3);
  // The planes are built before the counted expression, so their own allocations do not count.
  // Building Args inside it is harmless because it holds only plain values and pointers.
  Call run(GetParam(), 40, 4, Arrangement::Random, rng);
  EXPECT_NO_ALLOCATION(call(run.e, run.args()));
}

// The fourth byte of a four-byte pixel is never used.
TEST(Ycbcr420EncodeFourByteSources, IgnoreTheFourthByte) {
  for (const Encoder& e : encoders()) {
    if (e.pixel.bytes != 4) continue;
    SCOPED_TRACE(e.name);
    Rng rng(5);
    // The two calls draw different random bytes, so b is given a's source and destination contents
    // below. Without the destination copy the untouched column 36 would differ and fail the
    // comparison.
    Call a(e, 37, 4, Arrangement::Packed, rng), b(e, 37, 4, Arrangement::Packed, rng);
    std::vector<uint8_t> bytes = a.src.rows();
    // The rows come back packed, so stepping by 4 from index 3 hits the fourth byte of each pixel
    // across row ends too. Inverting guarantees that each one really changes.
    for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = uint8_t(~bytes[i]);
    b.src.setRows(bytes);
    b.y.setRows(a.y.rows()), b.c1.setRows(a.c1.rows()), b.c2.setRows(a.c2.rows());
    call(e, a.args());
    call(e, b.args());
    EXPECT_TRUE(a.image() == b.image());
  }
}

INSTANTIATE_TEST_SUITE_P(Ycbcr420, Encoders, ::testing::ValuesIn(encoders()), exportName);

// ---------------------------------------------------------------------------
// Worked examples
// ---------------------------------------------------------------------------

// Runs a uniform color through an export; returns luma row 0 and chroma
// row 0 as Cb and Cr, whatever the destination's order.
struct Uniform {
  // The two luma rows are kept apart; with a height of 2 there is a single chroma row, and cb and
  // cr hold floor(w / 2) samples each.
  std::vector<uint8_t> y0, y1, cb, cr;
};

Uniform uniform(const std::string& name, int32_t w, uint8_t r, uint8_t g, uint8_t b) {
  const Encoder& e = encoder(name);
  Rng rng(1);
  Call run(e, w, 2, Arrangement::Packed, rng);
  // The filler remains only in the fourth byte of four-byte pixels, since the loop overwrites the
  // three channels.
  std::vector<uint8_t> px(size_t(w) * 2 * size_t(e.pixel.bytes), 0x77);
  for (size_t i = 0; i < size_t(w) * 2; ++i) {
    px[i * size_t(e.pixel.bytes) + size_t(e.pixel.r)] = r;
    px[i * size_t(e.pixel.bytes) + size_t(e.pixel.g)] = g;
    px[i * size_t(e.pixel.bytes) + size_t(e.pixel.b)] = b;
  }
  run.src.setRows(px);
  // An odd width is allowed here, but then the last luma column returned is the random fill and
  // not a converted value.
  EXPECT_EQ(call(e, run.args()), w % 2 ? StatusSizeNotMultiple : StatusOk);
  const Image img = run.image();
  Uniform u;
  u.y0.assign(img.y.begin(), img.y.begin() + w);
  u.y1.assign(img.y.begin() + w, img.y.end());
  const size_t n = size_t(w / 2);
  for (size_t i = 0; i < n; ++i) {
    if (e.dest == Dest::P2) {
      u.cb.push_back(img.c1[2 * i]);
      u.cr.push_back(img.c1[2 * i + 1]);
    } else {
      // The Cr-first exports have Cb in the third plane, so the planes are swapped back and the
      // examples can name cb and cr directly.
      u.cb.push_back(e.dest == Dest::YCrCb ? img.c2[i] : img.c1[i]);
      u.cr.push_back(e.dest == Dest::YCrCb ? img.c1[i] : img.c2[i]);
    }
  }
  return u;
}

// `count` copies of a, then b up to `total`.
std::vector<uint8_t> runs(size_t count, uint8_t a, size_t total, uint8_t b) {
  std::vector<uint8_t> v(total, b);
  std::fill(v.begin(), v.begin() + std::ptrdiff_t(count), a);
  return v;
}

// Width 18 splits by eights into 16 block columns and 2 exact ones, so each luma row shows both
// forms: sixteen 101s, then two 102s. The nine chroma samples split into eight and one in the same
// way.
TEST(Ycbcr420EncodeExamples, GrayAndBlueThroughTheLuma1026Encoders) {
  // Block luma one below the exact luma for gray 100; block chroma of pure
  // blue one below the exact chroma.
  for (const char* name : {"zoriBGRToYCbCr420_8u_C3P2R", "zoriRGBToYCbCr420_8u_C3P2R", "zoriRGBToYCbCr420_8u_C3P3R",
                           "zoriRGBToYCbCr420_8u_C4P2R"}) {
    SCOPED_TRACE(name);
    const Uniform gray = uniform(name, 18, 100, 100, 100);
    EXPECT_EQ(gray.y0, runs(16, 101, 18, 102));
    EXPECT_EQ(gray.y1, runs(16, 101, 18, 102));
    const Uniform blue = uniform(name, 18, 0, 0, 255);
    EXPECT_EQ(blue.y0, std::vector<uint8_t>(18, 41));
    EXPECT_EQ(blue.cb, runs(8, 239, 9, 240));
    EXPECT_EQ(blue.cr, runs(8, 109, 9, 110));
  }
}

// This export shares its chroma block form with the encoders above but not its luma form: gray is
// 102 across the whole row, while blue chroma still steps from 239 to 240 at sample 8.
TEST(Ycbcr420EncodeExamples, Luma1056InTheBgrThreePlaneEncoder) {
  const Uniform gray = uniform("zoriBGRToYCbCr420_8u_C3P3R", 18, 100, 100, 100);
  EXPECT_EQ(gray.y0, std::vector<uint8_t>(18, 102));
  const Uniform blue = uniform("zoriBGRToYCbCr420_8u_C3P3R", 18, 0, 0, 255);
  EXPECT_EQ(blue.cb, runs(8, 239, 9, 240));
  EXPECT_EQ(blue.cr, runs(8, 109, 9, 110));
}

// Both forms agree on these colors, so the rows are uniform across the split at column 16. White
// reaches luma 235 with neutral chroma 128.
TEST(Ycbcr420EncodeExamples, Csc) {
  const Uniform blue = uniform("zoriBGRToYCbCr420_709CSC_8u_C3P2R", 18, 0, 0, 255);
  EXPECT_EQ(blue.y0, std::vector<uint8_t>(18, 32));
  EXPECT_EQ(blue.cb, std::vector<uint8_t>(9, 240));
  EXPECT_EQ(blue.cr, std::vector<uint8_t>(9, 117));
  const Uniform white = uniform("zoriBGRToYCbCr420_709CSC_8u_C3P2R", 18, 255, 255, 255);
  EXPECT_EQ(white.y0, std::vector<uint8_t>(18, 235));
  EXPECT_EQ(white.cb, std::vector<uint8_t>(9, 128));
  EXPECT_EQ(white.cr, std::vector<uint8_t>(9, 128));
}

// Width 22 gives 20 block columns and 2 exact ones, hence ten block chroma samples and one exact.
// Black gives 1 and white 254 in both forms, while green Cb is 28 in the blocks and 27 in the
// exact sample.
TEST(Ycbcr420EncodeExamples, HdtvClampsAndRoundsItsBlockChromaByOneHalf) {
  const char* name = "zoriBGRToYCbCr420_709HDTV_8u_AC4P3R";
  const Uniform black = uniform(name, 22, 0, 0, 0);
  EXPECT_EQ(black.y0, std::vector<uint8_t>(22, 1));
  EXPECT_EQ(black.y1, std::vector<uint8_t>(22, 1));
  const Uniform white = uniform(name, 22, 255, 255, 255);
  EXPECT_EQ(white.y0, std::vector<uint8_t>(22, 254));
  EXPECT_EQ(white.y1, std::vector<uint8_t>(22, 254));
  const Uniform green = uniform(name, 22, 0, 255, 0);
  EXPECT_EQ(green.y0, std::vector<uint8_t>(22, 182));
  EXPECT_EQ(green.cb, runs(10, 28, 11, 27));
  EXPECT_EQ(green.cr, runs(10, 10, 11, 9));
  // Yellow drives Cb, and cyan drives Cr on the next line, to the low end, where both forms stop
  // at 1 instead of reaching 0.
  EXPECT_EQ(uniform(name, 22, 255, 255, 0).cb, std::vector<uint8_t>(11, 1));
  EXPECT_EQ(uniform(name, 22, 0, 255, 255).cr, std::vector<uint8_t>(11, 1));
}

// Splitting by fours gives 16 block columns of 18 and 12 of 14, so each row ends with one exact
// pair. Blue gives 240 and 110 in both forms here, unlike the 239 and 109 of the encoders that
// split by eights.
TEST(Ycbcr420EncodeExamples, RgbToYCrCbFourByteEncoder) {
  const char* name = "zoriRGBToYCrCb420_8u_AC4P3R";
  EXPECT_EQ(uniform(name, 18, 100, 100, 100).y0, std::vector<uint8_t>(18, 102));
  const Uniform blue = uniform(name, 18, 0, 0, 255);
  EXPECT_EQ(blue.cb, std::vector<uint8_t>(9, 240));
  EXPECT_EQ(blue.cr, std::vector<uint8_t>(9, 110));
  const Uniform red = uniform(name, 14, 255, 0, 0);
  EXPECT_EQ(red.y0, std::vector<uint8_t>(14, 82));
  EXPECT_EQ(red.cb, std::vector<uint8_t>(7, 90));
  EXPECT_EQ(red.cr, std::vector<uint8_t>(7, 240));
}

// The block columns of each split, seen where the two forms part: a color
// whose block luma differs from its exact luma.
TEST(Ycbcr420EncodeExamples, SplitColumns) {
  struct Case {
    const char* name;
    int32_t w, v;
  };
  // At width 28 the three splits seen here part clearly: sixteens plus four gives 20 and eights
  // gives 24, while width 14 by fours gives 12. Width 8 with a split of 0 pins the case where a
  // full eight columns are still exact.
  for (const Case& c : {Case{"zoriBGRToYCbCr420_709CSC_8u_AC4P3R", 28, 20}, Case{"zoriBGRToYCbCr420_709CSC_8u_C3P3R", 28, 20},
                        Case{"zoriBGRToYCbCr420_709HDTV_8u_AC4P3R", 28, 20}, Case{"zoriBGRToYCbCr420_709CSC_8u_C3P3R", 8, 0},
                        Case{"zoriBGRToYCbCr420_8u_AC4P3R", 14, 12}, Case{"zoriBGRToYCbCr420_8u_C3P2R", 28, 24}}) {
    SCOPED_TRACE(c.name);
    const Encoder& e = encoder(c.name);
    // The first color whose block and exact luma differ.
    int r = 0, g = 0, b = 0;
    // The lambda lets one return leave all three loops, and the captured r, g and b keep the color
    // that was found. If the forms never differed, r would end at 256 and the assertion below
    // would stop the test.
    [&] {
      for (r = 0; r < 256; ++r)
        for (g = 0; g < 256; ++g)
          for (b = 0; b < 256; ++b)
            if (fwdVecY(e.luma, r, g, b) != fwdExactY(e.set, r, g, b)) return;
    }();
    ASSERT_LT(r, 256);
    const Uniform u = uniform(c.name, c.w, uint8_t(r), uint8_t(g), uint8_t(b));
    // The change from block to exact luma must fall at column v precisely; a split off by even one
    // group moves it and fails.
    EXPECT_EQ(u.y0, runs(size_t(c.v), fwdVecY(e.luma, r, g, b), size_t(c.w), fwdExactY(e.set, r, g, b)));
  }
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

using Cases = std::vector<test::CheckCase<Args>>;

// Each of these spoils one argument of an otherwise valid call. For a two-plane export planes[1]
// is the plane of pairs.
auto nullSrc = [](Args& a) { a.src = nullptr; };
auto nullY = [](Args& a) { a.planes[0] = nullptr; };
auto nullC1 = [](Args& a) { a.planes[1] = nullptr; };
auto nullC2 = [](Args& a) { a.planes[2] = nullptr; };
auto nullArray = [](Args& a) { a.nullPlaneArray = true; };
auto nullSteps = [](Args& a) { a.nullStepArray = true; };
// Returns a modifier for one value; v is captured by copy because the modifier outlives this call.
auto width = [](int32_t v) { return [v](Args& a) { a.roi.width = v; }; };
auto height = [](int32_t v) { return [v](Args& a) { a.roi.height = v; }; };
template <typename... F>
auto both(F... f) {
  // Applies the modifiers from left to right. Spoiling two arguments at once shows which check
  // comes first, because the expected status belongs to only one of them.
  return [=](Args& a) { (f(a), ...); };
}

// Cases every shape shares: sizes and unchecked steps.
Cases sizeCases(int32_t minSize) {
  // A size of 1 is both small and odd. With a minimum of 1 it passes the size test and fails on
  // evenness; with a minimum of 2 it fails on size first.
  const StatusCode one = minSize == 1 ? StatusSizeNotMultiple : StatusBadSize;
  // The base region is 4x4, so width 5 still covers only the two whole pairs that the planes hold.
  // A source step of 0 makes the rows all start at the first one, so the reads stay inside the
  // plane.
  return {{"valid", [](Args&) {}, StatusOk},
          {"width 0", width(0), StatusBadSize},
          {"height 0", height(0), StatusBadSize},
          {"width -3", width(-3), StatusBadSize},
          {"height INT_MIN", height(INT_MIN), StatusBadSize},
          {"width 1", width(1), one},
          {"height 1", height(1), one},
          {"width 5", width(5), StatusSizeNotMultiple},
          {"zero source step", [](Args& a) { a.srcStep = 0; }, StatusOk}};
}

// The minimum is a parameter because the two-plane exports differ in it: 2 for the 709CSC ones and
// 1 for the others. The combined cases fix that a null pointer wins over a bad size.
Cases twoPlaneCases(int32_t minSize) {
  Cases c = sizeCases(minSize);
  c.insert(c.end(), {{"null pSrc", nullSrc, StatusNullPointer},
                     {"null pDstY", nullY, StatusNullPointer},
                     {"null pDstCbCr", nullC1, StatusNullPointer},
                     {"null pDstCbCr, width 0", both(nullC1, width(0)), StatusNullPointer},
                     {"null pSrc, height 0", both(nullSrc, height(0)), StatusNullPointer}});
  return c;
}

// The minimum is fixed at 2, as in each table row with this shape. The array, its entries and the
// step array are each paired or tested so that null is reported before a bad width or height.
Cases planesFirstCases() {
  Cases c = sizeCases(2);
  c.insert(c.end(), {{"null pSrc", nullSrc, StatusNullPointer},
                     {"null pDst", nullArray, StatusNullPointer},
                     {"null pDst[0]", nullY, StatusNullPointer},
                     {"null pDst[1]", nullC1, StatusNullPointer},
                     {"null pDst[2]", nullC2, StatusNullPointer},
                     {"null dstStep", nullSteps, StatusNullPointer},
                     {"null pDst[1], width 0", both(nullC1, width(0)), StatusNullPointer},
                     {"null dstStep, height 0", both(nullSteps, height(0)), StatusNullPointer},
                     {"null pDst, width 0", both(nullArray, width(0)), StatusNullPointer}});
  return c;
}

// zoriRGBToYCbCr420_8u_C3P3R: the plane entries (and the step array) after
// the size.
Cases planesAfterSizeCases() {
  // The source pointer and the plane array are still tested before the size, so they give
  // StatusNullPointer even at width 0. A null entry or step array with a bad size gives
  // StatusBadSize, the reverse of the other three-plane shape.
  Cases c = sizeCases(1);
  c.insert(c.end(), {{"null pSrc", nullSrc, StatusNullPointer},
                     {"null pDst", nullArray, StatusNullPointer},
                     {"null pDst[0]", nullY, StatusNullPointer},
                     {"null pDst[1]", nullC1, StatusNullPointer},
                     {"null pDst[2]", nullC2, StatusNullPointer},
                     {"null dstStep", nullSteps, StatusNullPointer},
                     {"null pDst[1], width 0", both(nullC1, width(0)), StatusBadSize},
                     {"null pDst[2], height -1", both(nullC2, height(-1)), StatusBadSize},
                     {"null dstStep, width 0", both(nullSteps, width(0)), StatusBadSize},
                     {"null pDst, width 0", both(nullArray, width(0)), StatusNullPointer},
                     {"null pSrc, width 0", both(nullSrc, width(0)), StatusNullPointer}});
  return c;
}

TEST_P(Encoders, CheckTheirArgumentsInOrder) {
  const Encoder& e = GetParam();
  Rng rng(9);
  Call run(e, 4, 4, Arrangement::Random, rng);
  Image before;
  const Cases cases = e.checks == Checks::TwoPlane      ? twoPlaneCases(e.minSize)
                      : e.checks == Checks::PlanesFirst ? planesFirstCases()
                                                        : planesAfterSizeCases();
  test::expectCheckOrder<Args>(
      run.args(),
      [&](const Args& a) {
        // Taken anew just before each call, because a valid case changes the destinations and a
        // single snapshot from the start would then no longer match.
        before = run.image();
        return call(e, a);
      },
      cases,
      [&]() -> ::testing::AssertionResult {
        if (!(run.image() == before)) return ::testing::AssertionFailure() << "a destination was written";
        return run.intact();
      });
}

// The smallest regions: a 1 x 5 or 5 x 1 region writes nothing.
TEST_P(Encoders, WriteNothingForOnePixelWideOrHighRegions) {
  const Encoder& e = GetParam();
  Rng rng(13);
  for (RoiSize roi : {RoiSize{1, 5}, RoiSize{5, 1}}) {
    Call run(e, roi.width, roi.height, Arrangement::Random, rng);
    const Image before = run.image();
    // One dimension halves to 0, so there is no 2x2 block to write whichever status is returned.
    // The status depends on the minimum: 1 is merely odd for some exports and too small for the
    // others.
    EXPECT_EQ(call(e, run.args()), e.minSize == 1 ? StatusSizeNotMultiple : StatusBadSize);
    EXPECT_TRUE(run.image() == before);
    EXPECT_TRUE(run.intact());
  }
}

}  // namespace
}  // namespace zorcc::test420
