// The bitonal reduction (threshold and fixed-point Stucki) against a model
// that places every bit as the row format describes, with the bits outside
// each row untouched; its checks. The 12-bit pack and unpack against an
// independently written bit-stream packer, round trips, worked bytes and
// checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"
#include "support/random.h"
#include "support/sweep.h"
#include "zorcc.h"

namespace zorcc::test {
namespace {

// ---------------------------------------------------------------------------
// Bitonal
// ---------------------------------------------------------------------------

// The bits of a region, row by row, by the two methods as described.
std::vector<std::vector<int>> bitonalModel(const std::vector<std::vector<uint8_t>>& src, int w, uint32_t dither,
                                           uint8_t threshold) {
  // Rows above the image and the two-entry margins at both ends of each error row count as zero
  // error. The errors of three rows are enough, as a pixel draws on its own row and the two before
  // it.
  std::vector<std::vector<int>> bits;
  std::vector<std::vector<int32_t>> err(3, std::vector<int32_t>(size_t(w) + 4, 0));
  for (size_t y = 0; y < src.size(); ++y) {
    std::vector<int> row;
    // The three rows rotate by index: row 0 writes err[2], row 1 writes err[0] and finds row 0's
    // errors as P1, row 2 writes err[1] and finds row 0's as P2. From row 3 on, C still holds
    // errors from three rows back, which do no harm because C is read only to the left of the
    // pixel, where it is already rewritten.
    auto& P2 = err[y % 3];
    auto& P1 = err[(y + 1) % 3];
    auto& C = err[(y + 2) % 3];
    for (int x = 0; x < w; ++x) {
      const int p = src[y][size_t(x)];
      if (dither == 0) {
        // The comparison is strict and no error is carried, so a pixel equal to the threshold
        // gives 0.
        row.push_back(p > threshold);
        continue;
      }
      // Pixel x sits at entry x + 2, so the reads from i - 2 to i + 2 stay inside the w + 4
      // entries even for the first and last pixel.
      const size_t i = size_t(x) + 2;
      // The weights add up to 42, and the factor 23 makes that 966, a little under 1024, so
      // slightly less than the full error is passed on.
      const int32_t S = 8 * (C[i - 1] + P1[i]) + 4 * (C[i - 2] + P1[i - 1] + P1[i + 1] + P2[i]) +
                        2 * (P1[i - 2] + P1[i + 2] + P2[i - 1] + P2[i + 1]) + (P2[i - 2] + P2[i + 2]);
      // A grey level counts 8192 here and 8 in the stored errors. After a first pixel of 200 over
      // threshold 127 has stored -447, a following 0 gets S = 8 * -447 = -3576 and v = -82248,
      // which gives bit 0.
      const int32_t v = p * 8192 + 23 * S;
      const int bit = v > int32_t(threshold) * 8192;
      // The shift must round towards minus infinity: -82248 >> 10 is -81, where a division would
      // give -80 and drift away from the expected bits.
      C[i] = (v >> 10) - (bit ? 2047 : 0);
      row.push_back(bit);
    }
    bits.push_back(row);
  }
  return bits;
}

struct BitonalCall {
  CallPlane src, dst;
  std::vector<uint8_t> scratch;
};

// Runs one random image through the reduction and compares whole destination bytes with the
// model's bits laid over the old contents. A failed ASSERT leaves this helper but not the calling
// test's loops.
void expectBitonal(int w, int h, int32_t offset, uint32_t dither, uint8_t threshold, Rng& rng) {
  // Only the low three bits of the offset count; the row starts in its first byte whatever the
  // offset. With k = 5 and w = 10 the span is (5 + 10 + 7) / 8 = 2 bytes.
  const int k = offset & 7;
  const int64_t span = (k + w + 7) / 8;
  CallPlane src = makeCallPlane(w, h, Arrangement::Random, rng);
  CallPlane dst = makeCallPlane(span, h, Arrangement::Random, rng);
  std::vector<std::vector<uint8_t>> in(static_cast<size_t>(h), std::vector<uint8_t>(static_cast<size_t>(w)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // About a third of the pixels lie within one level of the threshold, where a wrong
      // comparison shows. The cast wraps, so threshold 0 can give 255 and threshold 255 can give
      // 0.
      const uint8_t v = rng.below(3) == 0 ? uint8_t(threshold + int(rng.below(3)) - 1) : rng.byte();
      in[size_t(y)][size_t(x)] = v;
      src.set<uint8_t>(y, x, v);
    }
  // The random fill must come before the expected rows are copied, since those take their
  // untouched bits from it.
  dst.memory().fillRandom(rng.next());
  std::vector<std::vector<uint8_t>> expected(static_cast<size_t>(h));
  const auto bits = bitonalModel(in, w, dither, threshold);
  for (int y = 0; y < h; ++y) {
    expected[size_t(y)].assign(dst.callRow(y), dst.callRow(y) + span);
    for (int x = 0; x < w; ++x) {
      // Bits count from the high end of the byte: with k = 5, pixel 3 is bit 8, so it goes to mask
      // 0x80 of the second byte.
      const int b = k + x;
      uint8_t& byte = expected[size_t(y)][size_t(b / 8)];
      const uint8_t mask = uint8_t(0x80 >> (b % 8));
      byte = bits[size_t(y)][size_t(x)] ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    }
  }
  int32_t size = 0;
  // The size is asked for dither 3 even when plain thresholding is tested, so the scratch plane
  // exists in both cases.
  ASSERT_EQ(zoriReduceBitsGetBufferSize(1, w, 0, 3, &size), StatusOk);
  GuardedPlane scratch(size, 1, 0, int(rng.below(16)), rng.below(2) ? Flush::End : Flush::None);
  // The model starts from zero errors, so a reduction that relied on the caller clearing the
  // scratch would differ from it here.
  scratch.fillRandom(rng.next());
  SCOPED_TRACE(::testing::Message() << w << "x" << h << " offset " << offset << " dither " << dither << " threshold "
                                    << int(threshold) << " src " << src.describe() << " dst " << dst.describe());
  // The two random arguments after the region do not enter the model, so the result must not
  // depend on them. Plain thresholding is given no buffer at all.
  ASSERT_EQ(zoriReduceBits_8u1u_C1R(src.ptrAs<uint8_t>(), src.step(), dst.ptrAs<uint8_t>(), dst.step(), offset,
                                    RoiSize{w, h}, int32_t(rng.next()), int32_t(rng.next()), dither, threshold,
                                    dither == 3 ? scratch.data() : nullptr),
            StatusOk);
  for (int y = 0; y < h; ++y)
    ASSERT_EQ(std::vector<uint8_t>(dst.callRow(y), dst.callRow(y) + span), expected[size_t(y)]) << "row " << y;
  EXPECT_TRUE(src.intact());
  EXPECT_TRUE(dst.intact());
  EXPECT_TRUE(scratch.intact());
}

TEST(ReduceBitsBitonal, MatchesTheModel) {
  Rng rng(0xB170);
  const int maxWidth = sweepCount(70, 36);
  for (uint32_t dither : {0u, 3u})
    for (int w = 1; w <= maxWidth; ++w)
      for (int32_t offset : {0, 1, 3, 5, 7, 9, 15}) {
        // A quarter of the thresholds are forced to an extreme: above 0 each nonzero pixel passes
        // the plain comparison, above 255 none does.
        const uint8_t threshold = rng.below(4) == 0 ? uint8_t(rng.below(2) * 255) : rng.byte();
        // Heights run from 1 to 4, and the fourth row is the first to reuse an error row.
        expectBitonal(w, 1 + int(rng.below(4)), offset, dither, threshold, rng);
      }
}

TEST(ReduceBitsBitonal, WorkedBits) {
  // Reduces one row. The destination is taken by value and returned, so its initial bytes show
  // which bits were kept, and its length serves as the step.
  auto run = [](const std::vector<uint8_t>& src, int w, int32_t offset, uint32_t dither, uint8_t threshold,
                std::vector<uint8_t> dst, uint8_t* buffer = nullptr) {
    // Three rows of w + 4 errors of 4 bytes take 12 * w + 48 bytes, which leaves 64 to spare.
    std::vector<uint8_t> scratch(12 * size_t(w) + 112);
    EXPECT_EQ(zoriReduceBits_8u1u_C1R(src.data(), w, dst.data(), int32_t(dst.size()), offset, RoiSize{w, 1}, 0, 0,
                                      dither, threshold, buffer ? buffer : scratch.data()),
              StatusOk);
    return dst;
  };
  // Offset 3, width 2: only the bits 0x10 and 0x08 change.
  EXPECT_EQ(run({200, 0}, 2, 3, 0, 100, {0xFF}), (std::vector<uint8_t>{0xF7}));
  // The second pixel is bit 3 + 1 = 4, hence 0x08.
  EXPECT_EQ(run({0, 200}, 2, 3, 0, 100, {0x00}), (std::vector<uint8_t>{0x08}));
  // Offset 5, width 10: five leading bits kept, pixels 0..2 in the low bits,
  // then 3..9 in the high seven bits of the next byte, its lowest bit kept.
  EXPECT_EQ(run(std::vector<uint8_t>(10, 255), 10, 5, 0, 0, {0x00, 0x00}), (std::vector<uint8_t>{0x07, 0xFE}));
  // The reverse case: zero bits have to be written too, not merely left out, or the 0xFF bytes
  // would survive.
  EXPECT_EQ(run(std::vector<uint8_t>(10, 0), 10, 5, 0, 0, {0xFF, 0xFF}), (std::vector<uint8_t>{0xF8, 0x01}));
  // Offset 9 is offset 1; 0 with width 16 writes two whole bytes.
  EXPECT_EQ(run({255, 0, 255}, 3, 9, 0, 7, {0x00, 0x77}), run({255, 0, 255}, 3, 1, 0, 7, {0x00, 0x77}));
  // The row ends exactly on a byte boundary, so the third byte must stay as it was.
  EXPECT_EQ(run(std::vector<uint8_t>(16, 9), 16, 0, 0, 8, {0, 0, 0x5A}), (std::vector<uint8_t>{0xFF, 0xFF, 0x5A}));
  // Pixels equal to the threshold give 0, one above gives 1.
  EXPECT_EQ(run({100, 101, 100, 101, 0, 0, 0, 0}, 8, 0, 0, 100, {0}), (std::vector<uint8_t>{0x50}));
  EXPECT_EQ(run(std::vector<uint8_t>(8, 0), 8, 0, 0, 0, {0xFF}), (std::vector<uint8_t>{0x00}));
  // With all pixels 0 and threshold 0, v is 0 and not above 0, so no error ever arises and the row
  // stays 0.
  EXPECT_EQ(run(std::vector<uint8_t>(8, 0), 8, 0, 3, 0, {0xFF}), (std::vector<uint8_t>{0x00}));
  // Stucki: 200 over 127 gives 1 and stores 1600 - 2047 = -447.
  alignas(64) static uint8_t scratch[12 * 2 + 112];
  // The caller's own buffer is passed so that the stored error can be read afterwards; the mask
  // picks out the first pixel.
  EXPECT_EQ(run({200, 0}, 2, 0, 3, 127, {0}, scratch)[0] & 0x80, 0x80);
  int32_t e;
  // This ties the test to the buffer layout: rows of w + 4 = 6 entries, the first image row in the
  // third of them, pixel 0 after two margin entries. That is entry 14, byte 56.
  std::memcpy(&e, scratch + 4 * (2 * (2 + 4) + 2), 4);
  EXPECT_EQ(e, -447);
}

TEST(ReduceBitsBitonal, Checks) {
  std::vector<uint8_t> src(64, 7), dst(64, 0x3C), buffer(512);
  struct Args {
    const uint8_t* src;
    uint8_t* dst;
    int32_t offset;
    RoiSize roi;
    uint32_t dither;
    uint8_t* buffer;
  };
  const Args valid{src.data(), dst.data(), 0, RoiSize{8, 8}, 3, buffer.data()};
  using Case = CheckCase<Args>;
  // Cases with two faults fix the order of the checks: source and destination pointers, then size
  // and offset, then dither type, and last the buffer, which matters for Stucki alone.
  const std::vector<Case> cases = {
      {"null source, width 0", [](Args& a) { a.src = nullptr; a.roi.width = 0; }, StatusNullPointer},
      {"null destination", [](Args& a) { a.dst = nullptr; a.offset = -1; }, StatusNullPointer},
      {"width 0, null buffer", [](Args& a) { a.roi.width = 0; a.buffer = nullptr; }, StatusBadSize},
      {"height 0", [](Args& a) { a.roi.height = 0; }, StatusBadSize},
      {"offset -1", [](Args& a) { a.offset = -1; a.dither = 9; }, StatusBadSize},
      {"Stucki without a buffer", [](Args& a) { a.buffer = nullptr; }, StatusNullPointer},
      {"dither 1", [](Args& a) { a.dither = 1; }, StatusBadDitherType},
      {"dither 2", [](Args& a) { a.dither = 2; }, StatusBadDitherType},
      {"dither 4, null buffer", [](Args& a) { a.dither = 4; a.buffer = nullptr; }, StatusBadDitherType},
      {"threshold without a buffer", [](Args& a) { a.dither = 0; a.buffer = nullptr; }, StatusOk},
  };
  // The snapshot is taken once. The last case succeeds and turns the bytes to 0, as 7 is not above
  // 100, so a failing case placed after it would compare unequal.
  const std::vector<uint8_t> before = dst;
  expectCheckOrder(
      valid,
      [](const Args& a) {
        return zoriReduceBits_8u1u_C1R(a.src, 8, a.dst, 8, a.offset, a.roi, 0, 0, a.dither, 100, a.buffer);
      },
      cases, [&] { return dst == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); });
  // Stucki is the method that needs working memory, so this call shows that it all comes from the
  // buffer.
  EXPECT_NO_ALLOCATION(zoriReduceBits_8u1u_C1R(src.data(), 8, dst.data(), 8, 3, RoiSize{8, 8}, 0, 0, 3, 100,
                                               buffer.data()));
}

// ---------------------------------------------------------------------------
// 12-bit packing
// ---------------------------------------------------------------------------

// Samples written as a stream of 12-bit fields, most significant bit first,
// the stream padded with zero bits to whole bytes.
std::vector<uint8_t> streamPack(const std::vector<uint16_t>& samples) {
  // The byte count rounds up: one sample takes 2 bytes, two take 3, three take 5.
  std::vector<uint8_t> out((samples.size() * 12 + 7) / 8, 0);
  // The bit position runs on across samples, so the second one starts at bit 12, in the low half
  // of the second byte.
  size_t bit = 0;
  for (uint16_t s : samples)
    for (int b = 11; b >= 0; --b, ++bit)
      if ((s >> b) & 1) out[bit / 8] = uint8_t(out[bit / 8] | (0x80 >> (bit % 8)));
  return out;
}

// A plane with a positive step (both operations refuse steps below 1).
CallPlane forwardPlane(int64_t rowBytes, int rows, Rng& rng) {
  PlaneShape shape;
  // Varies placement, padding and flush so that the sweep meets different layouts; rows without
  // padding come up at least half the time.
  shape.placement = int(rng.below(16));
  shape.pad = rng.below(2) ? 0 : int64_t(rng.below(9));
  const uint32_t f = rng.below(3);
  shape.flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
  return CallPlane(rowBytes, rows, shape, false);
}

TEST(Pack12, MatchesTheStreamPackerAndRoundTrips) {
  Rng rng(0x12);
  const int maxWidth = sweepCount(40, 20);
  for (int w = 1; w <= maxWidth; ++w)
    for (int h = 1; h <= 3; ++h) {
      // Equals the packer's (12 * w + 7) / 8 for any width, for example 5 bytes for w = 3.
      const int64_t packed = (3 * int64_t(w) + 1) / 2;
      CallPlane wide = forwardPlane(2 * int64_t(w), h, rng), narrow = forwardPlane(packed, h, rng),
                back = forwardPlane(2 * int64_t(w), h, rng);
      std::vector<std::vector<uint16_t>> rows(static_cast<size_t>(h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint16_t v = uint16_t(rng.next() >> 48);  // bits 12..15 set at random: dropped
          rows[size_t(y)].push_back(v);
          wide.set<uint16_t>(y, x, v);
        }
      // For odd widths the last low nibble must be written as zero, and random old contents reveal
      // it if it is left alone.
      narrow.memory().fillRandom(rng.next());
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " " << wide.describe() << " " << narrow.describe());
      ASSERT_EQ(zoriPack_16u12u_C1R(wide.ptrAs<uint16_t>(), wide.step(), narrow.ptrAs<uint8_t>(), narrow.step(),
                                    RoiSize{w, h}),
                StatusOk);
      // Unpacking reads what was just packed. As the packed bytes are also compared with the
      // stream packer, a mistake shared by both directions cannot cancel out unseen.
      ASSERT_EQ(zoriUnpack_12u16u_C1R(narrow.ptrAs<uint8_t>(), narrow.step(), back.ptrAs<uint16_t>(), back.step(),
                                      RoiSize{w, h}),
                StatusOk);
      for (int y = 0; y < h; ++y) {
        std::vector<uint16_t> low;
        for (uint16_t v : rows[size_t(y)]) low.push_back(uint16_t(v & 0x0FFF));
        EXPECT_EQ(std::vector<uint8_t>(narrow.callRow(y), narrow.callRow(y) + packed), streamPack(low)) << y;
        for (int x = 0; x < w; ++x) EXPECT_EQ(back.get<uint16_t>(y, x), low[size_t(x)]) << y << " " << x;
      }
      EXPECT_TRUE(wide.intact());
      EXPECT_TRUE(narrow.intact());
      EXPECT_TRUE(back.intact());
    }
}

TEST(Pack12, WorkedBytesAndOddTail) {
  // The top nibbles F and 3 must vanish. The middle byte 0xCD joins the low nibble of the first
  // sample with the high nibble of the second.
  const uint16_t pair[2] = {0xFABC, 0x3DEF};
  uint8_t out[3];
  ASSERT_EQ(zoriPack_16u12u_C1R(pair, 4, out, 3, RoiSize{2, 1}), StatusOk);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{0xAB, 0xCD, 0xEF}));
  uint16_t back[2];
  ASSERT_EQ(zoriUnpack_12u16u_C1R(out, 3, back, 4, RoiSize{2, 1}), StatusOk);
  EXPECT_EQ(back[0], 0xABC);
  EXPECT_EQ(back[1], 0xDEF);
  const uint16_t one = 0xABC;
  // A single sample fills one and a half bytes: the half left over becomes 0, and the marker 0x77
  // must not be reached.
  uint8_t two[3] = {0, 0, 0x77};
  ASSERT_EQ(zoriPack_16u12u_C1R(&one, 2, two, 2, RoiSize{1, 1}), StatusOk);
  EXPECT_EQ(std::vector<uint8_t>(two, two + 3), (std::vector<uint8_t>{0xAB, 0xC0, 0x77}));
  // The trailing nibble D belongs to no sample and is ignored; the 0x7777 marker shows that no
  // second sample is written.
  const uint8_t odd[2] = {0xAB, 0xCD};
  uint16_t single[2] = {0, 0x7777};
  ASSERT_EQ(zoriUnpack_12u16u_C1R(odd, 2, single, 2, RoiSize{1, 1}), StatusOk);
  EXPECT_EQ(single[0], 0xABC);
  EXPECT_EQ(single[1], 0x7777);
  // Unpack then pack: the bytes come back but for the last low nibble of an
  // odd row.
  const uint8_t five[5] = {0x12, 0x34, 0x56, 0x78, 0x9A};
  // The samples are 0x123, 0x456 and 0x789, so the final nibble A is lost and comes back as 0.
  uint16_t three[3];
  uint8_t again[5];
  ASSERT_EQ(zoriUnpack_12u16u_C1R(five, 5, three, 6, RoiSize{3, 1}), StatusOk);
  ASSERT_EQ(zoriPack_16u12u_C1R(three, 6, again, 5, RoiSize{3, 1}), StatusOk);
  EXPECT_EQ(std::vector<uint8_t>(again, again + 5), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78, 0x90}));
}

TEST(Pack12, Checks) {
  std::vector<uint16_t> wide(16, 0x123);
  std::vector<uint8_t> narrow(24, 0x5C);
  // Flags stand in for the pointers because packing and unpacking have opposite pointer types;
  // that lets one table of cases serve both.
  struct Args {
    bool nullSrc, nullDst;
    int32_t srcStep, dstStep;
    RoiSize roi;
  };
  const Args valid{false, false, 8, 6, RoiSize{4, 2}};
  using Case = CheckCase<Args>;
  // Pointers are checked before size, and size before steps. The last case shows that a step below
  // the row's length is accepted; its single row means the step is not needed to reach another.
  const std::vector<Case> cases = {
      {"null source, step 0", [](Args& a) { a.nullSrc = true; a.srcStep = 0; }, StatusNullPointer},
      {"null destination, height 0", [](Args& a) { a.nullDst = true; a.roi.height = 0; }, StatusNullPointer},
      {"height 0, step 0", [](Args& a) { a.roi.height = 0; a.dstStep = 0; }, StatusBadSize},
      {"width 0", [](Args& a) { a.roi.width = 0; }, StatusBadSize},
      {"source step 0", [](Args& a) { a.srcStep = 0; }, StatusBadStep},
      {"destination step -6", [](Args& a) { a.dstStep = -6; }, StatusBadStep},
      {"steps of 1", [](Args& a) { a.srcStep = 1; a.dstStep = 1; a.roi.height = 1; }, StatusOk},
  };
  const std::vector<uint8_t> before = narrow;
  expectCheckOrder(
      valid,
      [&](const Args& a) {
        return zoriPack_16u12u_C1R(a.nullSrc ? nullptr : wide.data(), a.srcStep, a.nullDst ? nullptr : narrow.data(),
                                   a.dstStep, a.roi);
      },
      cases,
      [&] { return narrow == before ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); });
  // Unpacking writes into the wide samples, so these are now the ones that a refused call must
  // leave alone.
  const std::vector<uint16_t> wideBefore = wide;
  // The steps swap for the other direction: four samples take 6 bytes packed and 8 unpacked.
  expectCheckOrder(
      Args{false, false, 6, 8, RoiSize{4, 2}},
      [&](const Args& a) {
        return zoriUnpack_12u16u_C1R(a.nullSrc ? nullptr : narrow.data(), a.srcStep, a.nullDst ? nullptr : wide.data(),
                                     a.dstStep, a.roi);
      },
      cases, [&] { return wide == wideBefore ? ::testing::AssertionSuccess() : ::testing::AssertionFailure(); });
  EXPECT_NO_ALLOCATION(zoriPack_16u12u_C1R(wide.data(), 8, narrow.data(), 6, RoiSize{4, 2}));
}

}  // namespace
}  // namespace zorcc::test
