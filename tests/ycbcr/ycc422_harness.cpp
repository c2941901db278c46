#include "ycc422_harness.h"

#include <sstream>

#include "support/alloc_counter.h"
#include "support/call_plane.h"
#include "support/random.h"

namespace zorcc::ycc422test {

std::string exportName(const ::testing::TestParamInfo<Export>& info) { return info.param.name; }

namespace {

using test::Flush;
using test::PlaneShape;

// Where the planes of one call sit.
struct Layout {
  const char* what;
  Flush flush = Flush::None;
  int rows = 3;
  bool aligned = false;   // every plane on a 16-byte boundary with a step of a multiple of 16
  bool negative = false;  // rows walked upwards from the last one
};

// A side on the shared call planes, and its contents (in the rows the call
// sees) before the call.
struct Side {
  test::CallSide planes;
  std::vector<std::vector<uint8_t>> before;
};

Side makeSide(const std::vector<RowBytes>& bytes, bool sharedStep, int32_t w, const Layout& l, int salt,
              uint64_t seed) {
  Side s;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int64_t rb = bytes[i](w);
    const int slot = sharedStep ? 0 : int(i);  // planes sharing a step share their pad
    PlaneShape shape;
    shape.rowBytes = rb;
    shape.rows = l.rows;
    shape.flush = l.flush;
    if (l.aligned) {
      shape.pad = (16 - rb % 16) % 16 + 16 * int64_t(slot % 2);
      if (rb + shape.pad == 0) shape.pad = 16;
      shape.placement = 0;
    } else {
      // Different pads per plane and side, so that a step used for the
      // wrong plane lands on the wrong bytes.
      shape.pad = l.flush == Flush::None ? 1 + (salt * 5 + slot * 3 + w) % 13 : int64_t(slot) + salt;
      shape.placement = (w * 5 + salt * 7 + int(i) * 3) % 16;
    }
    test::CallPlane plane(rb, l.rows, shape, l.negative);
    // Mostly random bytes, with a share of the codes at the edges of the
    // ranges (0, 16, 235, 240, 255, ...).
    test::Rng rng(seed * 31 + uint64_t(salt) * 7 + i);
    std::vector<uint8_t> content(size_t(rb * l.rows));
    for (uint8_t& b : content) b = rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
    plane.setRows(content);
    s.before.push_back(plane.rows());
    s.planes.planes.push_back(std::move(plane));
  }
  return s;
}

// The pointers and steps of both sides in Args (the last row walking up for
// negative steps).
void bind(Side& src, Side& dst, Args& a) {
  for (size_t i = 0; i < src.planes.size(); ++i) a.src[i] = src.planes[i].ptr(), a.srcStep[i] = src.planes[i].step();
  for (size_t i = 0; i < dst.planes.size(); ++i) a.dst[i] = dst.planes[i].ptr(), a.dstStep[i] = dst.planes[i].step();
}

std::string firstDifference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int64_t rowBytes) {
  for (size_t i = 0; i < got.size() && i < want.size(); ++i)
    if (got[i] != want[i]) {
      std::ostringstream s;
      s << "row " << int64_t(i) / rowBytes << " byte " << int64_t(i) % rowBytes << ": " << int(got[i])
        << " instead of " << int(want[i]);
      return s.str();
    }
  return got.size() == want.size() ? "" : "size differs";
}

void runLayout(const Export& e, int32_t w, const Layout& l, uint64_t seed) {
  SCOPED_TRACE(::testing::Message() << "width " << w << ", " << l.what);
  Side src = makeSide(e.src, e.call.srcSharedStep, w, l, 1, seed);
  Side dst = makeSide(e.dst, e.call.dstSharedStep, w, l, 2, seed + 1);
  Args a;
  bind(src, dst, a);
  a.roi = {w, l.rows};
  a.alpha = uint8_t(0x5A + w);

  StatusCode status = StatusOk;
  EXPECT_NO_ALLOCATION(status = e.call(a));
  EXPECT_EQ(status, expectedStatus(e, w));

  // The model, row by row, on copies of the input and of the destination as
  // it was.
  std::vector<std::vector<uint8_t>> want = dst.before;
  for (int r = 0; r < l.rows; ++r) {
    std::vector<const uint8_t*> srcRows;
    std::vector<uint8_t*> dstRows;
    for (size_t i = 0; i < src.planes.size(); ++i)
      srcRows.push_back(src.before[i].data() + r * src.planes[i].rowBytes());
    for (size_t i = 0; i < dst.planes.size(); ++i) dstRows.push_back(want[i].data() + r * dst.planes[i].rowBytes());
    e.model(srcRows, dstRows, w, a.alpha);
  }
  for (size_t i = 0; i < dst.planes.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "destination plane " << i);
    EXPECT_EQ(firstDifference(dst.planes[i].rows(), want[i], dst.planes[i].rowBytes()), "");
    EXPECT_TRUE(dst.planes[i].intact());
  }
  for (size_t i = 0; i < src.planes.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "source plane " << i);
    EXPECT_TRUE(src.planes[i].rows() == src.before[i]) << "the source was written";
    EXPECT_TRUE(src.planes[i].intact());
  }
}

}  // namespace

// Every width that reaches each block count and tail length, odd widths
// included, in every placement; the region flush against an inaccessible
// page at its start and at its end; aligned planes and steps (the aligned
// twins); negative steps.
TEST_P(Ycc422Export, MatchesItsModelAtEveryWidth) {
  const Export& e = GetParam();
  std::vector<int32_t> widths;
  for (int32_t w = std::max(e.minWidth, 1); w <= 67; ++w) widths.push_back(w);
  for (int32_t w : {96, 131, 293}) widths.push_back(w);
  for (int32_t w : widths) {
    const uint64_t seed = uint64_t(w) * 1000003u;
    runLayout(e, w, {"padded rows"}, seed);
    runLayout(e, w, {"flush against the end", Flush::End, 2}, seed + 11);
    runLayout(e, w, {"flush against the start", Flush::Start, 2}, seed + 22);
    runLayout(e, w, {"aligned planes and steps", Flush::None, 2, true}, seed + 33);
    if (w % 5 == 0 || w < 4) runLayout(e, w, {"negative steps", Flush::None, 3, false, true}, seed + 44);
    if (HasFailure()) return;  // one width's report is enough
  }
}

TEST_P(Ycc422Export, ChecksItsArgumentsInOrder) {
  const Export& e = GetParam();
  const Layout l{"check order", Flush::None, 2};
  const int32_t w = 12;
  Side src = makeSide(e.src, e.call.srcSharedStep, w, l, 1, 5);
  Side dst = makeSide(e.dst, e.call.dstSharedStep, w, l, 2, 6);
  Args valid;
  bind(src, dst, valid);
  valid.roi = {w, 2};
  test::expectCheckOrder(valid, e.call, e.checks, [&]() -> ::testing::AssertionResult {
    for (size_t i = 0; i < dst.planes.size(); ++i)
      if (dst.planes[i].rows() != dst.before[i] || !dst.planes[i].intact())
        return ::testing::AssertionFailure() << "destination plane " << i << " was written";
    return ::testing::AssertionSuccess();
  });
  EXPECT_EQ(e.call(valid), expectedStatus(e, w)) << "the valid arguments of the table";
}

}  // namespace zorcc::ycc422test
