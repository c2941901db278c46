// Channel copies against per-byte models: every count 1..40 at every
// destination placement against several source placements, both sides also
// flush against a guard page so that a read or write past the last byte
// used faults, and the destination's other bytes kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/channel_copy.h"
#include "support/guarded_plane.h"

namespace zorcc::test {
namespace {

// Placement of one side: 0..15 from a 16-byte boundary, or flush against the
// back guard page.
struct Place {
  int placement;
  Flush flush;
  std::string name() const {
    return flush == Flush::End ? "flush end" : "placement " + std::to_string(placement);
  }
};

std::vector<Place> allPlaces() {
  std::vector<Place> v;
  for (int p = 0; p < 16; ++p) v.push_back({p, Flush::None});
  v.push_back({0, Flush::End});
  return v;
}
const Place kSourcePlaces[] = {{0, Flush::None}, {3, Flush::None}, {8, Flush::None}, {0, Flush::End}};

GuardedPlane plane(int64_t bytes, const Place& at, uint64_t seed) {
  GuardedPlane p(bytes, 1, 1, at.placement, at.flush);
  p.fillRandom(seed);
  return p;
}

// ---------------------------------------------------------------------------
// One channel of four-channel pixels to and from a plain row. The
// four-channel side spans from the channel's first byte to its last, so that
// nothing beyond the last byte used is mapped when it is flush.

TEST(ChannelCopy, RowToChannelAndBack) {
  uint64_t seed = 1;
  for (bool toChannel : {true, false})
    for (uint32_t count = 1; count <= 40; ++count)
      for (const Place& plainAt : allPlaces())
        for (const Place& channelAt : kSourcePlaces) {
          const int64_t channelBytes = 4 * int64_t(count) - 3;
          GuardedPlane plain = plane(count, plainAt, seed++);
          GuardedPlane channel = plane(channelBytes, channelAt, seed++);
          GuardedPlane& dst = toChannel ? channel : plain;
          std::vector<uint8_t> want = dst.contents();
          const std::vector<uint8_t> p = plain.contents(), c = channel.contents();
          for (uint32_t k = 0; k < count; ++k) {
            if (toChannel) {
              want[4 * k] = p[k];
            } else {
              want[k] = c[4 * k];
            }
          }
          if (toChannel) {
            CopyRowToChannelC4(plain.data(), channel.data(), count);
          } else {
            CopyChannelToRowC4(channel.data(), plain.data(), count);
          }
          SCOPED_TRACE(std::string(toChannel ? "CopyRowToChannelC4" : "CopyChannelToRowC4") + " count " +
                       std::to_string(count) + " plain " + plainAt.name() + " channel " + channelAt.name());
          EXPECT_EQ(dst.contents(), want);
          EXPECT_TRUE(plain.intact());
          EXPECT_TRUE(channel.intact());
        }
}

// ---------------------------------------------------------------------------
// The first three channels of four-channel pixels, the fourth kept.

struct Ac4Form {
  const char* name;
  int elementBytes;
  void (*run)(const uint8_t*, uint8_t*, uint32_t pixels);
};
const Ac4Form kAc4Forms[] = {
    {"CopyChannelsAC4_8u", 1,
     [](const uint8_t* s, uint8_t* d, uint32_t pixels) { CopyChannelsAC4_8u(s, d, 4 * pixels); }},
    {"CopyChannelsAC4_16u", 2,
     [](const uint8_t* s, uint8_t* d, uint32_t pixels) {
       CopyChannelsAC4_16u(reinterpret_cast<const uint16_t*>(s), reinterpret_cast<uint16_t*>(d), 4 * pixels);
     }},
};

TEST(ChannelCopy, ThreeOfFourChannelsKeepTheFourth) {
  uint64_t seed = 100000;
  for (const Ac4Form& f : kAc4Forms)
    for (uint32_t pixels = 1; pixels <= 40; ++pixels)
      for (const Place& dstAt : allPlaces())
        for (const Place& srcAt : kSourcePlaces) {
          // 16-bit images are on element boundaries: even placements only.
          if (f.elementBytes == 2 && ((dstAt.placement | srcAt.placement) & 1)) continue;
          const int64_t pixelBytes = 4 * f.elementBytes, bytes = pixelBytes * pixels;
          GuardedPlane src = plane(bytes, srcAt, seed++);
          GuardedPlane dst = plane(bytes, dstAt, seed++);
          std::vector<uint8_t> want = dst.contents();
          const std::vector<uint8_t> s = src.contents();
          for (int64_t i = 0; i < bytes; ++i)
            if (i % pixelBytes < 3 * f.elementBytes) want[size_t(i)] = s[size_t(i)];
          f.run(src.data(), dst.data(), pixels);
          SCOPED_TRACE(std::string(f.name) + " pixels " + std::to_string(pixels) + " dst " + dstAt.name() +
                       " src " + srcAt.name());
          EXPECT_EQ(dst.contents(), want);
          EXPECT_TRUE(src.intact());
          EXPECT_TRUE(dst.intact());
        }
}

// A single pixel behind a destination off any boundary touches that pixel
// only, however far the next alignment boundary is.
TEST(ChannelCopy, AlignmentHeadsStopAtTheCount) {
  for (int placement : {1, 5, 9, 13}) {
    GuardedPlane plain(1, 1, 1, placement);
    GuardedPlane channel(1, 1, 1, 0, Flush::End);
    plain.data()[0] = 0x11;
    CopyRowToChannelC4(plain.data(), channel.data(), 1);
    EXPECT_EQ(channel.data()[0], 0x11);
    channel.data()[0] = 0x22;
    CopyChannelToRowC4(channel.data(), plain.data(), 1);
    EXPECT_EQ(plain.data()[0], 0x22);
    EXPECT_TRUE(plain.intact());
    EXPECT_TRUE(channel.intact());
  }
  // A destination on a pixel boundary short of a 16-byte one.
  for (const Ac4Form& f : kAc4Forms)
    for (int placement : {4, 8, 12}) {
      const int64_t bytes = 4 * f.elementBytes;
      if (placement % bytes != 0) continue;
      GuardedPlane src(bytes, 1, 1, 0, Flush::End);
      GuardedPlane dst(bytes, 1, 1, placement);
      src.fill(0x5A);
      f.run(src.data(), dst.data(), 1);
      for (int64_t i = 0; i < bytes; ++i) EXPECT_EQ(dst.data()[i], i < 3 * f.elementBytes ? 0x5A : 0) << f.name;
      EXPECT_TRUE(dst.intact());
    }
}

}  // namespace
}  // namespace zorcc::test
