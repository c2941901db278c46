// The shared pixel side: block loads give each pixel's channels in the
// layout's order whatever the de-interleave, block stores put them back in
// their bytes with the fourth byte kept, set or absent, lane stores saturate,
// and no access reaches past the pixels it names (the planes end at an
// inaccessible page and carry canaries).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/rgb_side.h"
#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc {
namespace {

using test::Flush;
using test::GuardedPlane;

// The store is the unaligned form because a vector of int16_t does not itself promise 16-byte
// alignment.
std::vector<int16_t> lanes16(__m128i v) {
  std::vector<int16_t> out(8);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data()), v);
  return out;
}
std::vector<uint8_t> lanes8(__m128i v) {
  std::vector<uint8_t> out(16);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data()), v);
  return out;
}

// A row of exactly n pixels: flush against the back page, or starting on a
// 16-byte boundary.
GuardedPlane rowOf(int64_t bytes, bool aligned, uint64_t seed) {
  // A read past the end is only sure to fault in the flush variant. The aligned variant exists for
  // the load and store forms that require an aligned address.
  GuardedPlane p(bytes, 1, 0, 0, aligned ? Flush::None : Flush::End);
  p.fillRandom(seed);
  return p;
}

template <PixelLayout L, Deinterleave D, int N, bool A>
void checkLoads() {
  SCOPED_TRACE(testing::Message() << "bytes " << L.bytes << " r at " << L.r << " gather " << (D == Deinterleave::Gather)
                                  << " N " << N << " aligned " << A);
  const GuardedPlane row = rowOf(int64_t(L.bytes) * N, A, test::seedOf("loads") + uint64_t(N * L.bytes + L.r));
  const PixelReader<L, D, A> in{row.data()};
  // The template keyword is required because the type of the reader depends on the template
  // parameters; without it the < would be parsed as less-than.
  const simd::Bytes3 v = in.template load<N>(0);
  const std::vector<uint8_t> c[3] = {lanes8(v.c0), lanes8(v.c1), lanes8(v.c2)};
  const uint8_t* q = row.data();
  for (int i = 0; i < 16; ++i) {
    // Lanes beyond the N loaded pixels must be zero, not leftovers: after a load of 4, lanes 4 to
    // 15 are checked against 0 in all three channels.
    const Rgb8 want = i < N ? Rgb8{q[L.bytes * i + L.r], q[L.bytes * i + L.g], q[L.bytes * i + L.b]} : Rgb8{0, 0, 0};
    EXPECT_EQ((Rgb8{c[0][size_t(i)], c[1][size_t(i)], c[2][size_t(i)]}), want) << "lane " << i;
    if (i < N) {
      // The single-pixel read has to agree with the block load, so that a row's tail gets the same
      // channels as its blocks.
      EXPECT_EQ(in.at(i), want);
    }
  }
  // The high-word load is checked for 16 and 8 pixels. Being if constexpr, the branch also keeps
  // loadHigh<4> from being instantiated.
  if constexpr (N != 4) {
    const simd::HighWords3 w = in.template loadHigh<N>(0);
    const __m128i lo[3] = {w.lo0, w.lo1, w.lo2}, hi[3] = {w.hi0, w.hi1, w.hi2};
    for (int ch = 0; ch < 3; ++ch) {
      const std::vector<int16_t> a = lanes16(lo[ch]), b = lanes16(hi[ch]);
      // Each byte sits in the upper half of its 16-bit lane: 0x80 becomes 0x8000. Both sides are
      // cast to uint16_t because that lane reads as -32768 in an int16_t while the shifted byte is
      // the int 32768. Pixels 0 to 7 are in the lo registers, 8 to 15 in the hi ones.
      for (int i = 0; i < N; ++i)
        EXPECT_EQ(uint16_t(i < 8 ? a[size_t(i)] : b[size_t(i - 8)]), uint16_t(c[ch][size_t(i)] << 8)) << i;
    }
  }
  EXPECT_TRUE(row.intact());
}

template <PixelLayout L, Deinterleave D>
void checkLoadsAllSizes() {
  checkLoads<L, D, 16, false>();
  checkLoads<L, D, 16, true>();
  checkLoads<L, D, 8, false>();
  checkLoads<L, D, 4, false>();
  // With four bytes per pixel, 8 and 4 pixels make 32 and 16 bytes, which are whole registers.
  // With three bytes they make 24 and 12, so the aligned form is checked there for 16 pixels (48
  // bytes) only.
  if constexpr (L.bytes == 4) {
    checkLoads<L, D, 8, true>();
    checkLoads<L, D, 4, true>();
  }
}

template <PixelLayout L, int N>
void checkPairs() {
  SCOPED_TRACE(testing::Message() << "bytes " << L.bytes << " r at " << L.r << " N " << N);
  const GuardedPlane row = rowOf(int64_t(L.bytes) * N, false, test::seedOf("pairs") + uint64_t(N + L.r));
  const PixelReader<L> in{row.data()};
  // Each group covers four pixels, so 16 pixels fill all four entries and 8 pixels fill the first
  // two; the loop looks at no more than N / 4.
  __m128i g[4];
  in.template groups<N>(0, g);
  for (int k = 0; k < N / 4; ++k) {
    // The template arguments number the channels 0 = R, 1 = G, 2 = B, whatever their byte order in
    // the layout. Pixel j of a group has its pair in lanes 2j and 2j + 1, the adjacent lanes a
    // 16-bit multiply-add combines: with coefficients a and b the R, B pair yields R * a + B * b
    // in one 32-bit lane.
    const std::vector<int16_t> rb = lanes16(PixelReader<L>::template pairs<0, 2>(g[k]));
    const std::vector<int16_t> gr = lanes16(PixelReader<L>::template pairs<1, 0>(g[k]));
    for (int j = 0; j < 4; ++j) {
      const Rgb8 px = in.at(4 * k + j);
      EXPECT_EQ((std::vector<int>{rb[size_t(2 * j)], rb[size_t(2 * j + 1)], gr[size_t(2 * j)], gr[size_t(2 * j + 1)]}),
                (std::vector<int>{px.r, px.b, px.g, px.r}))
          << "pixel " << 4 * k + j;
    }
  }
  EXPECT_TRUE(row.intact());
}

TEST(PixelReader, GroupsGivePairsOfChannelsForMultiplyAdds) {
  checkPairs<kRgb3, 16>();
  checkPairs<kRgb3, 8>();
  checkPairs<kBgr3, 16>();
  checkPairs<kRgb4, 16>();
  checkPairs<kBgr4, 8>();
}

TEST(PixelReader, BlockLoadsGiveEachPixelsChannelsAndReadNoFurther) {
  checkLoadsAllSizes<kRgb3, Deinterleave::Grouped>();
  checkLoadsAllSizes<kRgb3, Deinterleave::Gather>();
  checkLoadsAllSizes<kBgr3, Deinterleave::Grouped>();
  checkLoadsAllSizes<kBgr3, Deinterleave::Gather>();
  checkLoadsAllSizes<kRgb4, Deinterleave::Grouped>();
  checkLoadsAllSizes<kBgr4, Deinterleave::Grouped>();
}

// Channel values of pixel i: R = 3i + 1, G = 3i + 2, B = 3i + 3 (as bytes),
// or as lanes that leave 0..255 every few pixels.
uint8_t value(int i, int ch) { return uint8_t(3 * i + ch + 1); }
// Pixel 1 gives -7, -14, -21, which must all store as 0. Pixel 3 gives 250, 270, 290, which must
// store as 250, 255, 255, so the upper limit is checked on both sides within one pixel.
int16_t laneValue(int i, int ch) { return int16_t(i % 5 == 1 ? -7 * (ch + 1) : i % 5 == 3 ? 250 + 20 * ch : value(i, ch)); }
uint8_t saturated(int16_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

template <PixelLayout L, Fourth F, int N, bool A, bool Lanes>
void checkStores() {
  SCOPED_TRACE(testing::Message() << "bytes " << L.bytes << " r at " << L.r << " fourth " << int(F) << " N " << N
                                  << " aligned " << A << " lanes " << Lanes);
  GuardedPlane row = rowOf(int64_t(L.bytes) * N, A && N >= 8, test::seedOf("stores") + uint64_t(N));
  // The copy has to be taken before the store, as it is the only record of the fourth bytes that
  // Fourth::Keep must leave alone. The row is random, so a constant written there would not match
  // throughout.
  const std::vector<uint8_t> before = row.contents();
  const PixelWriter<L, F, A> out{row.data(), 0xC3};
  if constexpr (Lanes) {
    Lanes3 lo, hi;
    // All 16 lanes are filled even for a smaller N, so a store that takes too many of them writes
    // past the row, where the back page or the canaries catch it.
    int16_t v[3][16];
    for (int i = 0; i < 16; ++i)
      for (int ch = 0; ch < 3; ++ch) v[ch][i] = laneValue(i, ch);
    auto load = [&](int ch, int from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&v[ch][from])); };
    lo = {load(0, 0), load(1, 0), load(2, 0)};
    hi = {load(0, 8), load(1, 8), load(2, 8)};
    out.template storeLanes<N>(0, lo, hi);
  } else {
    uint8_t v[3][16];
    for (int i = 0; i < 16; ++i)
      for (int ch = 0; ch < 3; ++ch) v[ch][i] = value(i, ch);
    auto load = [&](int ch) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v[ch])); };
    out.template store<N>(0, simd::Bytes3{load(0), load(1), load(2)});
  }
  const uint8_t* q = row.data();
  for (int i = 0; i < N; ++i) {
    const uint8_t* px = q + L.bytes * i;
    for (int ch = 0; ch < 3; ++ch) {
      // Maps the channel number to its byte within the pixel, so one loop serves both the RGB and
      // the BGR layouts.
      const int at = ch == 0 ? L.r : ch == 1 ? L.g : L.b;
      EXPECT_EQ(px[at], Lanes ? saturated(laneValue(i, ch)) : value(i, ch)) << "pixel " << i << " channel " << ch;
    }
    if constexpr (L.bytes == 4) {
      // Keep must return the byte from the earlier copy, and the other mode must write the 0xC3
      // handed to the writer.
      EXPECT_EQ(px[3], F == Fourth::Keep ? before[size_t(4 * i + 3)] : 0xC3) << "pixel " << i;
    }
  }
  EXPECT_TRUE(row.intact());
}

template <PixelLayout L, Fourth F>
void checkStoresAllSizes() {
  checkStores<L, F, 16, false, false>();
  checkStores<L, F, 16, true, false>();
  checkStores<L, F, 8, false, false>();
  checkStores<L, F, 4, false, false>();
  // Three pixels are 9 or 12 bytes, less than a register. The row ends at the back page, so a
  // store of 16 bytes would fault.
  checkStores<L, F, 3, false, false>();
  checkStores<L, F, 16, false, true>();
  checkStores<L, F, 16, true, true>();
  checkStores<L, F, 8, false, true>();
  checkStores<L, F, 4, false, true>();
  checkStores<L, F, 3, false, true>();
}

TEST(PixelWriter, BlockStoresPutEachChannelInItsByteAndWriteNoFurther) {
  checkStoresAllSizes<kRgb3, Fourth::None>();
  checkStoresAllSizes<kBgr3, Fourth::None>();
  checkStoresAllSizes<kRgb4, Fourth::Alpha>();
  checkStoresAllSizes<kBgr4, Fourth::Alpha>();
  checkStoresAllSizes<kRgb4, Fourth::Keep>();
  checkStoresAllSizes<kBgr4, Fourth::Keep>();
}

TEST(PixelWriter, PutWritesOnePixel) {
  // Each row holds two pixels and only the second is written. The first must keep its 0x11 bytes,
  // and anything written beyond the second runs into the inaccessible page.
  GuardedPlane keep(8, 1, 0, 0, Flush::End), alpha(8, 1, 0, 0, Flush::End), three(6, 1, 0, 0, Flush::End);
  keep.fill(0x11), alpha.fill(0x11), three.fill(0x11);
  PixelWriter<kBgr4, Fourth::Keep>{keep.data()}.put(1, {1, 2, 3});
  PixelWriter<kRgb4>{alpha.data(), 0x99}.put(1, {1, 2, 3});
  PixelWriter<kBgr3>{three.data()}.put(1, {1, 2, 3});
  // The colour {1, 2, 3} lands as 3, 2, 1 in the BGR layout, and the last byte is still the fill
  // value because the writer keeps it.
  EXPECT_EQ(keep.contents(), (std::vector<uint8_t>{0x11, 0x11, 0x11, 0x11, 3, 2, 1, 0x11}));
  EXPECT_EQ(alpha.contents(), (std::vector<uint8_t>{0x11, 0x11, 0x11, 0x11, 1, 2, 3, 0x99}));
  EXPECT_EQ(three.contents(), (std::vector<uint8_t>{0x11, 0x11, 0x11, 3, 2, 1}));
}

TEST(PlanesSides, LoadAndStoreExactlyTheirColumns) {
  for (int n : {16, 8, 4, 3}) {
    SCOPED_TRACE(n);
    std::vector<GuardedPlane> src, dst;
    for (int i = 0; i < 3; ++i) {
      src.emplace_back(n, 1, 0, 0, Flush::End);
      // The seed differs for every plane and width, so the three sources hold different data and
      // exchanged channels show up in the comparison.
      src.back().fillRandom(test::seedOf("planes") + uint64_t(4 * n + i));
      dst.emplace_back(n, 1, 0, 0, Flush::End);
      dst.back().fill(0x22);
    }
    const PlanesReader in{{src[0].data(), src[1].data(), src[2].data()}};
    const PlanesWriter out{{dst[0].data(), dst[1].data(), dst[2].data()}};
    // The odd width goes through the single-pixel calls; the others use one block load and one
    // block store of exactly n columns.
    if (n == 3) {
      for (int x = 0; x < n; ++x) out.put(x, in.at(x));
    } else {
      simd::Bytes3 v = n == 16 ? in.load<16>(0) : n == 8 ? in.load<8>(0) : in.load<4>(0);
      if (n == 16) out.store<16>(0, v);
      if (n == 8) out.store<8>(0, v);
      if (n == 4) {
        // Lanes past the pixels are zero; the lane store packs lo alone.
        EXPECT_EQ(lanes8(v.c1)[4], 0);
        const Lanes3 lo{simd::widenLo8(v.c0), simd::widenLo8(v.c1), simd::widenLo8(v.c2)};
        out.storeLanes<4>(0, lo, lo);
      }
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(dst[size_t(i)].contents(), src[size_t(i)].contents()) << "plane " << i;
      EXPECT_TRUE(dst[size_t(i)].intact());
      // The sources are checked too, since a load must not write anything.
      EXPECT_TRUE(src[size_t(i)].intact());
    }
  }
}

}  // namespace
}  // namespace zorcc
