// Pattern fills against the model "byte i of the run is byte i mod E of the
// element": every length up to a few blocks at every placement and flush
// against either guard page, with and without streaming stores, the pattern
// buffer flush against a guard page at its stated size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/fill.h"
#include "frame/fill_kernels.h"
#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test {
namespace {

using FillFn = void (*)(const uint8_t*, uint8_t*, uint32_t, uint32_t);

struct FillForm {
  const char* name;
  FillFn fn;
  uint32_t element;
  uint32_t patternBytes;  // how much of the pattern buffer the fill may read
};

const FillForm kFillForms[] = {
    {"FillRowPattern2", FillRowPattern2, 2, 32},
    {"FillRowPattern3", FillRowPattern3, 3, 64},
    {"FillRowPattern4", FillRowPattern4, 4, 32},
    {"FillRowPattern6", FillRowPattern6, 6, 64},
    {"FillRowPattern8", FillRowPattern8, 8, 32},
    {"FillRowPattern12", FillRowPattern12, 12, 64},
    {"FillRowPattern16", FillRowPattern16, 16, 32},
    // The one-byte element the engine also serves reads 16 pattern bytes.
    {"one-byte element", fill::fillRowPattern<1>, 1, 16},
};

// The element repeated over the buffer, which ends at an inaccessible page.
GuardedPlane patternBuffer(const std::vector<uint8_t>& element, uint32_t bytes) {
  GuardedPlane p(bytes, 1, 0, 0, Flush::End);
  for (uint32_t i = 0; i < bytes; ++i) p.data()[i] = element[i % element.size()];
  return p;
}

void expectFilled(const FillForm& f, const std::vector<uint8_t>& element, const uint8_t* pattern,
                  uint32_t length, int placement, Flush flush, uint32_t nonTemporal, uint64_t seed) {
  GuardedPlane dst(length, 1, 1, placement, flush);  // (a pad keeps the step of an empty run non-zero)
  dst.fillRandom(seed);
  f.fn(pattern, dst.data(), length, nonTemporal);
  for (uint32_t i = 0; i < length; ++i)
    if (dst.data()[i] != element[i % f.element]) {
      ADD_FAILURE() << "byte " << i << " is " << int(dst.data()[i]) << ", not " << int(element[i % f.element]);
      break;
    }
  EXPECT_TRUE(dst.intact());
}

TEST(PatternFill, EveryLengthAndPlacement) {
  uint64_t seed = 1;
  for (const FillForm& f : kFillForms) {
    const uint32_t block = f.element % 3 == 0 ? 48 : 64;
    Rng rng(seed++);
    std::vector<uint8_t> element(f.element);
    for (uint8_t& b : element) b = rng.byte();
    GuardedPlane pattern = patternBuffer(element, f.patternBytes);
    // Every residue of head, whole blocks, 16-byte pieces and tail.
    for (uint32_t length = 0; length <= 2 * block + 48; length += f.element)
      for (uint32_t nonTemporal : {0u, 1u}) {
        for (int placement = 0; placement < 16; ++placement) {
          SCOPED_TRACE(std::string(f.name) + " length " + std::to_string(length) + " placement " +
                       std::to_string(placement) + " nonTemporal " + std::to_string(nonTemporal));
          expectFilled(f, element, pattern.data(), length, placement, Flush::None, nonTemporal, seed++);
        }
        SCOPED_TRACE(std::string(f.name) + " length " + std::to_string(length) + " flush");
        expectFilled(f, element, pattern.data(), length, 0, Flush::Start, nonTemporal, seed++);
        expectFilled(f, element, pattern.data(), length, 0, Flush::End, nonTemporal, seed++);
      }
  }
}

TEST(PatternFill, Cases) {
  struct Case {
    const char* what;
    int form;  // index into kFillForms
    uint32_t length;
    int placement;
  };
  const Case cases[] = {
      {"100 three-byte pixels 5 bytes past a boundary", 1, 300, 5},
      {"a 16-byte element once", 6, 16, 0},
      {"a 16-byte element once, unaligned", 6, 16, 9},
      {"length 0", 2, 0, 3},
      {"a long run of 12-byte elements", 5, 12 * 1000, 7},
      {"a long run of 8-byte elements", 4, 8 * 1000, 13},
  };
  uint64_t seed = 500;
  for (const Case& c : cases)
    for (uint32_t nonTemporal : {0u, 1u}) {
      SCOPED_TRACE(std::string(c.what) + (nonTemporal ? ", streaming" : ""));
      const FillForm& f = kFillForms[c.form];
      std::vector<uint8_t> element(f.element);
      for (uint32_t i = 0; i < f.element; ++i) element[i] = uint8_t(0x30 + i);
      GuardedPlane pattern = patternBuffer(element, f.patternBytes);
      expectFilled(f, element, pattern.data(), c.length, c.placement, Flush::None, nonTemporal, seed++);
    }
}

}  // namespace
}  // namespace zorcc::test
