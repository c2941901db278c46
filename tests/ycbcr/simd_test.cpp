// The shared SSSE3 helpers: multiply-high flavours against their integer
// definitions, the pixel shuffles against byte positions, and the partial
// loads and stores against guard pages and canaries.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "frame/simd.h"
#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc {
namespace {

using Bytes16 = std::array<uint8_t, 16>;

// Spills a vector to memory so that lanes can be compared by index; element 0 is the lowest byte.
Bytes16 bytes(__m128i v) {
  Bytes16 out;
  simd::store16(out.data(), v);
  return out;
}
__m128i vec(const uint8_t* p) { return simd::load16(p); }

// Lanes are checked against 64-bit integer arithmetic, so the reference itself cannot overflow:
// 0xFFFF * 0xFFFF plus the rounding term would not fit a signed 32-bit int.
TEST(SimdMulHi, AllFlavoursMatchTheirDefinitions) {
  test::Rng rng(11);
  const uint16_t edges[] = {0, 1, 2, 0x3FFF, 0x4000, 0x7FFF, 0x8000, 0x8001, 0xFFFE, 0xFFFF};
  std::vector<std::pair<uint16_t, uint16_t>> pairs;
  // The ten edge values crossed with themselves give 100 pairs; seeded random pairs then fill the
  // list up to 65536. That total is a multiple of 8, which keeps the last pairs[at + 7] inside the
  // vector.
  for (uint16_t a : edges)
    for (uint16_t b : edges) pairs.push_back({a, b});
  while (pairs.size() < (1u << 16)) pairs.push_back({uint16_t(rng.next()), uint16_t(rng.next())});
  for (size_t at = 0; at < pairs.size(); at += 8) {
    // The aligned load and store intrinsics used below fault on unaligned addresses. Each row of
    // out is 16 bytes long, so aligning the array aligns its four rows too.
    alignas(16) uint16_t a[8], b[8], out[4][8];
    for (int i = 0; i < 8; ++i) a[i] = pairs[at + size_t(i)].first, b[i] = pairs[at + size_t(i)].second;
    const __m128i va = _mm_load_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i vb = _mm_load_si128(reinterpret_cast<const __m128i*>(b));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[0]), simd::mulHi(va, vb));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[1]), simd::mulHiU(va, vb));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[2]), simd::mulHiRound(va, vb));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[3]), simd::mulHiRoundU(va, vb));
    for (int i = 0; i < 8; ++i) {
      // The same 16 bits are read both as signed and as unsigned. For 0x8000 * 0x8000 the signed
      // high half is 2^30 >> 16 = 0x4000, and so is the unsigned one; for 0xFFFF * 0xFFFF they are
      // 0 and 0xFFFE.
      const int64_t sa = int16_t(a[i]), sb = int16_t(b[i]);
      const uint64_t ua = a[i], ub = b[i];
      EXPECT_EQ(int16_t(out[0][i]), int16_t((sa * sb) >> 16));
      EXPECT_EQ(out[1][i], uint16_t((ua * ub) >> 16));
      EXPECT_EQ(out[2][i], uint16_t((sa * sb + 16384) >> 15));  // low 16 bits (0x8000 * 0x8000 wraps)
      EXPECT_EQ(out[3][i], uint16_t((ua * ub + 32768) >> 16));
    }
  }
}

TEST(SimdPack, SaturatesToTheTargetRange) {
  // The words are read as signed, so -1 clamps to 0 rather than 255, and 256 clamps to 255 rather
  // than wrapping to 0. Passing the vector twice repeats the eight results in the upper half.
  const __m128i lo = _mm_setr_epi16(-32768, -1, 0, 1, 254, 255, 256, 32767);
  const Bytes16 b = bytes(simd::packUnsigned8(lo, lo));
  const Bytes16 want = {0, 0, 0, 1, 254, 255, 255, 255, 0, 0, 0, 1, 254, 255, 255, 255};
  EXPECT_EQ(b, want);
  // The first operand fills lanes 0 to 3 and the second lanes 4 to 7; -40000 and 40000 lie outside
  // int16_t and clamp to its ends.
  const __m128i w = simd::packSigned16(_mm_setr_epi32(-40000, -32768, 32767, 40000), _mm_setr_epi32(0, 1, -1, 7));
  alignas(16) int16_t s[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(s), w);
  const int16_t sw[8] = {-32768, -32768, 32767, 32767, 0, 1, -1, 7};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s[i], sw[i]);
  // Widening an all-ones vector shows zero extension: byte 0 of a lane keeps 255 and byte 1
  // becomes 0. Sign extension would leave 255 in both.
  EXPECT_EQ(bytes(simd::widenLo8(_mm_set1_epi8(-1)))[1], 0);
  EXPECT_EQ(bytes(simd::widenHi8(_mm_set1_epi8(-1)))[0], 255);
}

TEST(SimdShuffle, ThreeChannelsBothWays) {
  std::array<uint8_t, 48> px;
  // Each source byte holds its own index, so an output value names the position it came from:
  // channel k of pixel i must be 3 * i + k.
  for (int i = 0; i < 48; ++i) px[size_t(i)] = uint8_t(i);
  const simd::Bytes3 c = simd::deinterleave3(vec(&px[0]), vec(&px[16]), vec(&px[32]));
  const Bytes16 ch[3] = {bytes(c.c0), bytes(c.c1), bytes(c.c2)};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ch[k][size_t(i)], 3 * i + k) << k << " " << i;
  // Interleaving the separated channels has to restore the indices 0 to 47 in order, 16 per output
  // vector.
  const simd::Bytes3 back = simd::interleave3(c.c0, c.c1, c.c2);
  EXPECT_EQ(bytes(back.c0), (Bytes16{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  const Bytes16 b1 = bytes(back.c1), b2 = bytes(back.c2);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(b1[size_t(i)], 16 + i);
    EXPECT_EQ(b2[size_t(i)], 32 + i);
  }
  // Eight pixels: 24 bytes as a whole vector and a low half.
  const simd::Bytes3 h = simd::deinterleave3(vec(&px[0]), simd::load8(&px[16]), _mm_setzero_si128());
  // The first 24 bytes hold eight whole pixels, so the loop looks at lanes 0 to 7; the lanes above
  // have no source pixel.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bytes(h.c0)[size_t(i)], 3 * i);
    EXPECT_EQ(bytes(h.c2)[size_t(i)], 3 * i + 2);
  }
}

// The grouped variant is held to the same lane order as deinterleave3, for 16 pixels and for the
// 24-byte half load.
TEST(SimdShuffle, ThreeChannelsGrouped) {
  std::array<uint8_t, 48> px;
  for (int i = 0; i < 48; ++i) px[size_t(i)] = uint8_t(i);
  const simd::Bytes3 c = simd::deinterleave3Grouped(vec(&px[0]), vec(&px[16]), vec(&px[32]));
  const Bytes16 ch[3] = {bytes(c.c0), bytes(c.c1), bytes(c.c2)};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ch[k][size_t(i)], 3 * i + k) << k << " " << i;
  const simd::Bytes3 h = simd::deinterleave3Grouped(vec(&px[0]), simd::load8(&px[16]), _mm_setzero_si128());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bytes(h.c0)[size_t(i)], 3 * i);
    EXPECT_EQ(bytes(h.c1)[size_t(i)], 3 * i + 1);
    EXPECT_EQ(bytes(h.c2)[size_t(i)], 3 * i + 2);
  }
}

TEST(SimdShuffle, FourChannelsBothWays) {
  std::array<uint8_t, 64> px;
  for (int i = 0; i < 64; ++i) px[size_t(i)] = uint8_t(i);
  const simd::Bytes4 c = simd::deinterleave4(vec(&px[0]), vec(&px[16]), vec(&px[32]), vec(&px[48]));
  const Bytes16 ch[4] = {bytes(c.c0), bytes(c.c1), bytes(c.c2), bytes(c.c3)};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ch[k][size_t(i)], 4 * i + k) << k << " " << i;
  // The round trip puts byte 16 * v + i back into lane i of vector v, the order in which the
  // source was loaded.
  const simd::Bytes4 back = simd::interleave4(c.c0, c.c1, c.c2, c.c3);
  const Bytes16 out[4] = {bytes(back.c0), bytes(back.c1), bytes(back.c2), bytes(back.c3)};
  for (int v = 0; v < 4; ++v)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[v][size_t(i)], 16 * v + i);
}

// Channels 0..2 of 16 pixels of Ch bytes (byte i of the source holds i + 1)
// as 16-bit lanes, each value times 2^8.
void expectHighWords(const simd::HighWords3& w, int ch, int pixels) {
  const __m128i v[6] = {w.lo0, w.lo1, w.lo2, w.hi0, w.hi1, w.hi2};
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < pixels; ++i) {
      uint16_t lanes[8];
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), v[3 * (i / 8) + c]);
      EXPECT_EQ(lanes[i % 8], (ch * i + c + 1) << 8) << ch << " " << c << " " << i;
    }
  }
}

TEST(SimdShuffle, HighWords) {
  std::array<uint8_t, 64> px;
  // Values start at 1 so that a lane left at zero cannot pass for the first source byte.
  for (int i = 0; i < 64; ++i) px[size_t(i)] = uint8_t(i + 1);
  expectHighWords(simd::deinterleave3High(vec(&px[0]), vec(&px[16]), vec(&px[32])), 3, 16);
  // Eight three-byte pixels take 24 bytes and eight four-byte ones take 32, so the half-width
  // calls zero the remaining inputs and check 8 pixels.
  expectHighWords(simd::deinterleave3High(vec(&px[0]), simd::load8(&px[16]), _mm_setzero_si128()), 3, 8);
  expectHighWords(simd::deinterleave4High(vec(&px[0]), vec(&px[16]), vec(&px[32]), vec(&px[48])), 4, 16);
  expectHighWords(simd::deinterleave4High(vec(&px[0]), vec(&px[16]), _mm_setzero_si128(), _mm_setzero_si128()), 4,
                  8);
}

TEST(SimdShuffle, EvenBytes) {
  std::array<uint8_t, 32> px;
  for (int i = 0; i < 32; ++i) px[size_t(i)] = uint8_t(i);
  // The second vector supplies the upper eight lanes: lane 8 must be 16, its first byte.
  const Bytes16 e = bytes(simd::evenBytes(vec(&px[0]), vec(&px[16])));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(e[size_t(i)], 2 * i);
}

TEST(SimdPartial, LoadsReadExactlyNBytes) {
  for (uint32_t n = 0; n <= 16; ++n) {
    SCOPED_TRACE(n);
    // Flush against the back page: a byte past n faults; against the front
    // page: a byte before the start faults.
    for (test::Flush flush : {test::Flush::End, test::Flush::Start}) {
      test::GuardedPlane p(n, 1, 0, 0, flush);
      p.fillRandom(n + 1);
      const Bytes16 got = bytes(simd::loadPartial(p.data(), n));
      // Lanes from n upwards must be zero, not leftovers; at n = 0 the whole vector is expected to
      // be zero.
      for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(got[i], i < n ? p.data()[i] : 0);
    }
  }
}

TEST(SimdPartial, StoresWriteExactlyNBytes) {
  Bytes16 src;
  // Distinct values, none of them zero, make a shifted or missing byte visible in the comparison.
  for (int i = 0; i < 16; ++i) src[size_t(i)] = uint8_t(0xC0 + i);
  for (uint32_t n = 0; n <= 16; ++n) {
    SCOPED_TRACE(n);
    for (int placement : {0, 3, 13}) {
      test::GuardedPlane p(n, 1, 0, placement);
      simd::storePartial(p.data(), vec(src.data()), n);
      EXPECT_TRUE(p.intact());
      for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(p.data()[i], src[i]);
    }
    // With the plane flush against the back page, a store that runs past byte n faults at once
    // instead of being found later by intact().
    test::GuardedPlane end(n, 1, 0, 0, test::Flush::End);
    simd::storePartial(end.data(), vec(src.data()), n);
    EXPECT_TRUE(end.intact());
  }
  // The fixed-size forms.
  test::GuardedPlane p4(4, 1, 0, 1), p8(8, 1, 0, 5);
  simd::store4(p4.data(), vec(src.data()));
  simd::store8(p8.data(), vec(src.data()));
  EXPECT_TRUE(p4.intact());
  EXPECT_TRUE(p8.intact());
  // Reading the stored bytes back also pins the short loads: bytes 0 to 3 (or 0 to 7) carry the
  // data and the next one must be zero.
  EXPECT_EQ(bytes(simd::load4(p4.data()))[3], 0xC3);
  EXPECT_EQ(bytes(simd::load4(p4.data()))[4], 0);
  EXPECT_EQ(bytes(simd::load8(p8.data()))[7], 0xC7);
  EXPECT_EQ(bytes(simd::load8(p8.data()))[8], 0);
}

}  // namespace
}  // namespace zorcc
