// Masked sets and copies against the per-pixel model "a pixel whose mask
// byte is non-zero takes the value or source pixel, every other byte keeps
// its value": counts 1..40 at every destination placement, mask kinds that
// reach the skipped, whole and mixed blocks, and every buffer also flush
// against a guard page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/masked.h"
#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test {
namespace {

using MaskedFn = void (*)(const uint8_t*, uint8_t*, uint32_t, const uint8_t*);

struct MaskedForm {
  const char* name;
  MaskedFn fn;
  int channels;
  bool copy;  // from a source row; else from the value pattern
};
const MaskedForm kForms[] = {
    {"MaskedSet8u", MaskedSet8u, 1, false},
    {"MaskedSet8uC3", MaskedSet8uC3, 3, false},
    {"MaskedCopy8u", MaskedCopy8u, 1, true},
    {"MaskedCopy8uC3", MaskedCopy8uC3, 3, true},
};

enum MaskKind { AllClear, AllSet, Alternating, Random, Runs, kMaskKinds };
const char* const kMaskNames[] = {"all clear", "all set", "alternating", "random", "runs"};

// A set mask byte is any non-zero value, 1 and 128 included.
uint8_t setByte(Rng& rng) {
  static const uint8_t kSet[] = {1, 2, 127, 128, 129, 255};
  return rng.below(2) ? kSet[rng.below(6)] : uint8_t(1 + rng.below(255));
}

std::vector<uint8_t> makeMask(MaskKind kind, uint32_t count, Rng& rng) {
  std::vector<uint8_t> m(count);
  bool set = rng.below(2) != 0;
  uint32_t run = 0;
  for (uint32_t k = 0; k < count; ++k) {
    bool on = false;
    switch (kind) {
      case AllClear: on = false; break;
      case AllSet: on = true; break;
      case Alternating: on = (k & 1) != 0; break;
      case Random: on = rng.below(2) != 0; break;
      default:
        if (run == 0) {
          set = !set;
          run = 1 + rng.below(24);
        }
        --run;
        on = set;
        break;
    }
    m[k] = on ? setByte(rng) : 0;
  }
  return m;
}

struct Place {
  int placement;
  Flush flush;
};

GuardedPlane bytes(const std::vector<uint8_t>& v, const Place& at) {
  GuardedPlane p(int64_t(v.size()), 1, 1, at.placement, at.flush);
  p.setContents(v);
  return p;
}

void expectMasked(const MaskedForm& f, uint32_t count, const Place& dstAt, const Place& srcAt, MaskKind kind,
                  uint64_t seed) {
  Rng rng(seed);
  const size_t n = size_t(count) * f.channels;
  std::vector<uint8_t> value(size_t(f.channels)), src(n), dst(n);
  for (uint8_t& b : value) b = rng.byte();
  for (uint8_t& b : src) b = rng.byte();
  for (uint8_t& b : dst) b = rng.byte();
  const std::vector<uint8_t> mask = makeMask(kind, count, rng);
  // The value block: 16 pixels of the value, the pattern buffer's whole size.
  std::vector<uint8_t> pattern(16 * size_t(f.channels));
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = value[i % value.size()];

  std::vector<uint8_t> want = dst;
  for (uint32_t k = 0; k < count; ++k)
    if (mask[k] != 0)
      for (int c = 0; c < f.channels; ++c)
        want[k * f.channels + c] = f.copy ? src[k * f.channels + c] : value[size_t(c)];

  GuardedPlane from = bytes(f.copy ? src : pattern, f.copy ? srcAt : Place{0, Flush::End});
  GuardedPlane to = bytes(dst, dstAt);
  GuardedPlane maskPlane = bytes(mask, srcAt);
  f.fn(from.data(), to.data(), count, maskPlane.data());
  EXPECT_EQ(to.contents(), want);
  EXPECT_TRUE(to.intact());
  EXPECT_TRUE(from.intact());
  EXPECT_TRUE(maskPlane.intact());
}

TEST(MaskedBytes, EveryCountPlacementAndMaskKind) {
  uint64_t seed = 1;
  const Place kOthers[] = {{0, Flush::None}, {7, Flush::None}, {0, Flush::End}};
  for (const MaskedForm& f : kForms)
    for (uint32_t count = 1; count <= 40; ++count)
      for (int kind = 0; kind < kMaskKinds; ++kind)
        for (int placement = 0; placement <= 16; ++placement) {
          const Place dstAt = placement == 16 ? Place{0, Flush::End} : Place{placement, Flush::None};
          const Place& srcAt = kOthers[size_t(placement) % 3];
          SCOPED_TRACE(std::string(f.name) + " count " + std::to_string(count) + " " + kMaskNames[kind] +
                       " dst placement " + (placement == 16 ? std::string("flush end") : std::to_string(placement)));
          expectMasked(f, count, dstAt, srcAt, MaskKind(kind), seed++);
        }
}

// Longer rows: several blocks of 16 after the head, each mask kind mixed in.
TEST(MaskedBytes, LongRows) {
  uint64_t seed = 90000;
  for (const MaskedForm& f : kForms)
    for (uint32_t count : {64u, 100u, 333u})
      for (int kind = 0; kind < kMaskKinds; ++kind)
        for (int placement : {0, 1, 6, 15}) {
          SCOPED_TRACE(std::string(f.name) + " count " + std::to_string(count) + " " + kMaskNames[kind]);
          expectMasked(f, count, {placement, Flush::None}, {3, Flush::None}, MaskKind(kind), seed++);
        }
}

// A single pixel behind an unaligned destination touches that pixel only,
// however far the next 16-byte boundary is.
TEST(MaskedBytes, AlignmentHeadStopsAtTheCount) {
  for (const MaskedForm& f : kForms)
    for (int placement : {1, 8, 15}) {
      SCOPED_TRACE(f.name);
      expectMasked(f, 1, {placement, Flush::None}, {0, Flush::End}, AllSet, uint64_t(placement));
      expectMasked(f, 2, {placement, Flush::None}, {0, Flush::End}, AllSet, uint64_t(placement));
    }
}

}  // namespace
}  // namespace zorcc::test
