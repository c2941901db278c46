// The PhotoYCC block forms: the scalar statement of each block form against
// the tests' own model of it, and the lane helpers the block paths run
// against the scalar statement, over every 8-bit triple (a spread of them
// under sanitizers and Wine) and over extreme and random 16-bit triples.
#include <gtest/gtest.h>

#include <tmmintrin.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/random.h"
#include "support/sweep.h"
#include "yuv/photoycc_forms.h"
#include "yuv/photoycc_model.h"

namespace zorcc::yuv {
namespace {

namespace model = test::ycc;
using model::Path;
using model::Tri;

// Holds the block arithmetic of both PhotoYCC directions together in two links: the scalar block
// form must equal the independent model, and each vector lane must equal the scalar form for the
// same triple. The tests build batches of eight 8-bit or four 16-bit triples, one triple per lane,
// and the expect helpers run both directions on each batch. Results of every kind are first
// brought to triples of int32_t, so that one comparison serves them all.
template <typename V>
Tri<int32_t> tri(const V& v) {
  return {int32_t(v[0]), int32_t(v[1]), int32_t(v[2])};
}
// Being more specialized, this overload is chosen for hue::Pixel, whose channels sit in the member
// c.
template <typename T>
Tri<int32_t> tri(const hue::Pixel<T>& p) {
  return {p.c[0], p.c[1], p.c[2]};
}

// Goes through memory because k is a run-time value, while the extract intrinsics need a constant
// lane number. The lane is read as signed, so a negative intermediate would show as such.
int32_t lane16(__m128i v, int k) {
  alignas(16) int16_t s[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(s), v);
  return s[k];
}
int32_t lane32(__m128i v, int k) {
  alignas(16) int32_t s[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(s), v);
  return s[k];
}

// Eight triples (lane k = triple k) as three vectors of 16-bit lanes.
Lanes3 lanesOf(const std::array<Tri<uint8_t>, 8>& p) {
  auto channel = [&](int c) {
    return _mm_setr_epi16(p[0][c], p[1][c], p[2][c], p[3][c], p[4][c], p[5][c], p[6][c], p[7][c]);
  };
  return {channel(0), channel(1), channel(2)};
}

// The same bytes serve as RGB for the forward form and as YCC for the inverse. The scalar form is
// checked against the model before the lanes are checked against it, so the first failure tells
// which link broke.
void expectEightBit(const std::array<Tri<uint8_t>, 8>& in) {
  const Lanes3 v = lanesOf(in);
  const Lanes3 fwd = ycc::rgbToYcc8uLanes(v.a, v.b, v.c);
  const Lanes3 inv = ycc::yccToRgb8uLanes(v.a, v.b, v.c);
  for (int k = 0; k < 8; ++k) {
    const Tri<uint8_t>& p = in[size_t(k)];
    const Tri<int32_t> fwdScalar = tri(ycc::rgbToYcc8uBlock(p[0], p[1], p[2]));
    const Tri<int32_t> invScalar = tri(ycc::yccToRgb8uBlock(p[0], p[1], p[2]));
    ASSERT_EQ(fwdScalar, tri(model::rgbToYcc<uint8_t>(p, Path::Block)))
        << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    ASSERT_EQ(invScalar, tri(model::yccToRgb<uint8_t>(p, Path::Block)))
        << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    // The parentheses around the braced triple keep its commas from splitting the macro's
    // arguments.
    ASSERT_EQ(fwdScalar, (Tri<int32_t>{lane16(fwd.a, k), lane16(fwd.b, k), lane16(fwd.c, k)})) << k;
    ASSERT_EQ(invScalar, (Tri<int32_t>{lane16(inv.a, k), lane16(inv.b, k), lane16(inv.c, k)})) << k;
  }
}

TEST(PhotoYccForms, EightBitBlockFormsOverEveryTriple) {
  // A stride of 7 leaves 37 values of a, from 0 to 252, while b and c still take all 256.
  const int stride = test::kFullSweep ? 1 : 7;
  std::array<Tri<uint8_t>, 8> batch{};
  size_t n = 0;
  for (int a = 0; a < 256; a += stride)
    for (int b = 0; b < 256; ++b)
      for (int c = 0; c < 256; ++c) {
        batch[n++] = {uint8_t(a), uint8_t(b), uint8_t(c)};
        // c alone runs through 256 values, a multiple of 8, so the last batch is full and no
        // triple is left over after the loops.
        if (n == batch.size()) {
          expectEightBit(batch);
          // A failed ASSERT in the helper returns only from the helper, so the sweep has to stop
          // itself here.
          if (::testing::Test::HasFatalFailure()) return;
          n = 0;
        }
      }
}

// 16-bit triples in the unsigned domain (16s samples are taken as
// sample + 32768 before either form).
int32_t clamp16(int32_t v) { return v < 0 ? 0 : v > 65535 ? 65535 : v; }

void expectSixteenBit(const std::array<Tri<uint16_t>, 4>& in) {
  hue::Quad<uint16_t> q{};
  for (int c = 0; c < 3; ++c) q.c[c] = _mm_setr_epi32(in[0][c], in[1][c], in[2][c], in[3][c]);
  const hue::Quad<uint16_t> fwd = ycc::rgbToYcc16Lanes(q);
  const hue::Quad<uint16_t> invU = ycc::yccToRgb16Lanes<uint16_t, ycc::Convert::Nearest>(q);
  hue::Quad<int16_t> qs{};
  // The signed quad takes the same unsigned codes, not shifted samples; the type parameter only
  // selects the 16s form.
  for (int c = 0; c < 3; ++c) qs.c[c] = q.c[c];
  const hue::Quad<int16_t> invS = ycc::yccToRgb16Lanes<int16_t, ycc::Convert::Truncate>(qs);
  for (int k = 0; k < 4; ++k) {
    const Tri<uint16_t>& p = in[size_t(k)];
    const Tri<int32_t> fwdScalar = tri(ycc::rgbToYcc16Block(float(p[0]), float(p[1]), float(p[2])));
    const Tri<int32_t> invScalar = tri(ycc::yccToRgb16<uint16_t, ycc::Convert::Nearest>(p[0], p[1], p[2]));
    // The 16-bit inverse leaves its results unclamped, while the model saturates. For the triple
    // 0, 0, 0 red is 1.8215 * -35209, about -64133, which must become 0 before the two can be
    // compared. The lanes are compared with the unclamped values below.
    const Tri<int32_t> invClamped = {clamp16(invScalar[0]), clamp16(invScalar[1]), clamp16(invScalar[2])};
    ASSERT_EQ(fwdScalar, tri(model::rgbToYcc<uint16_t>(p, Path::Block))) << p[0] << " " << p[1] << " " << p[2];
    ASSERT_EQ(invClamped, tri(model::yccToRgb<uint16_t>(p, Path::Block))) << p[0] << " " << p[1] << " " << p[2];
    ASSERT_EQ(fwdScalar, (Tri<int32_t>{lane32(fwd.c[0], k), lane32(fwd.c[1], k), lane32(fwd.c[2], k)})) << k;
    ASSERT_EQ(invScalar, (Tri<int32_t>{lane32(invU.c[0], k), lane32(invU.c[1], k), lane32(invU.c[2], k)})) << k;
    // 16s: the truncating form on the shifted codes, one form everywhere.
    const Tri<int32_t> sScalar = tri(ycc::yccToRgb16<int16_t, ycc::Convert::Truncate>(p[0], p[1], p[2]));
    // The model takes 16s samples as stored and adds 32768 itself, so the code 40092 is passed as
    // 7324.
    const Tri<int16_t> stored = {int16_t(p[0] - 32768), int16_t(p[1] - 32768), int16_t(p[2] - 32768)};
    // Clamping comes before the shift because the limits 0 and 65535 belong to the unsigned
    // domain; afterwards they are -32768 and 32767.
    ASSERT_EQ((Tri<int32_t>{clamp16(sScalar[0]) - 32768, clamp16(sScalar[1]) - 32768, clamp16(sScalar[2]) - 32768}),
              tri(model::yccToRgb<int16_t>(stored, Path::Block)))
        << p[0] << " " << p[1] << " " << p[2];
    ASSERT_EQ(sScalar, (Tri<int32_t>{lane32(invS.c[0], k), lane32(invS.c[1], k), lane32(invS.c[2], k)})) << k;
  }
}

TEST(PhotoYccForms, SixteenBitBlockFormsOnExtremeAndRandomTriples) {
  // 35209 and 40092 are the codes at which the chroma differences are zero, and 46744 is the luma
  // code of full white. The other values sit at the ends of the range and around byte and sign
  // boundaries.
  const uint16_t edges[] = {0, 1, 255, 256, 32767, 32768, 35209, 40092, 46744, 65534, 65535};
  std::vector<Tri<uint16_t>> cases;
  for (uint16_t a : edges)
    for (uint16_t b : edges)
      for (uint16_t c : edges) cases.push_back({a, b, c});
  test::Rng rng(test::seedOf("photoycc 16-bit block forms"));
  for (int i = 0; i < test::sweepCount(1 << 18, 1 << 14); ++i)
    cases.push_back({uint16_t(rng.next() >> 48), uint16_t(rng.next() >> 48), uint16_t(rng.next() >> 48)});
  while (cases.size() % 4 != 0) cases.push_back({0, 0, 0});
  // The zero triples appended above make the count a multiple of 4, so cases[i + 3] stays in
  // range. The 11 edge values alone give 1331 triples, which is 3 more than such a multiple.
  for (size_t i = 0; i < cases.size(); i += 4) {
    expectSixteenBit({cases[i], cases[i + 1], cases[i + 2], cases[i + 3]});
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace zorcc::yuv
