// The streaming choices of the 4:2:2 repacking and the structure changes:
// the byte estimates at their thresholds (signed 32-bit, wrapping), the
// alignment they need, and every streaming export giving the model's bytes
// just below, at and above its threshold, aligned (streaming) and not.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "ycbcr_layout/structure_common.h"
#include "ycbcr_layout/structure_harness.h"

namespace zorcc::test::layout {
namespace {

const void* at(uintptr_t mod16) { return reinterpret_cast<const void*>(uintptr_t(0x40000) + mod16); }

TEST(StructureStreaming, EstimatesWrapAsSigned32BitArithmetic) {
  EXPECT_EQ(wrappingSum32({INT32_MAX, 1}), INT32_MIN);
  EXPECT_EQ(wrappingSum32({-4096, -4096, 100}), -8092);
  EXPECT_EQ(wrappingProduct32(65536, 32768), INT32_MIN);
  EXPECT_EQ(wrappingProduct32(65537, 65535), -1);
  EXPECT_EQ(wrappingProduct32(3, INT32_MAX), INT32_MAX - 2);
  EXPECT_EQ(wrappingProduct32(-3, -5), 15);
}

TEST(StructureStreaming, PackedWritersStreamFromTheThresholdWithAlignedDestinations) {
  struct Case {
    const char* what;
    int32_t stepSum, height;
    uintptr_t dstOffset;
    int32_t dstStep;
    bool streams;
  };
  static constexpr Case kCases[] = {
      {"one byte below", 8192, 64, 0, 4096, false},  // 524288
      {"at the threshold", 524289, 1, 0, 4096, true},
      {"above", 8192, 65, 0, 4096, true},
      {"destination one byte off", 8192, 65, 1, 4096, false},
      {"destination eight bytes off", 8192, 65, 8, 4096, false},
      {"destination step not a multiple of 16", 8192, 65, 0, 4104, false},
      {"negative destination step, aligned", 8192, 65, 0, -4096, true},
      {"product wraps to a negative value", 65536, 32768, 0, 16, false},
      {"product wraps to a large positive value", INT32_MAX, 3, 0, 16, true},
      {"negative step sum", -8192, 1000, 0, -4096, false},
      {"negative height", -8192, -1000, 0, -4096, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(packedWriterStreams(c.stepSum, c.height, at(c.dstOffset), c.dstStep), c.streams);
  }
}

TEST(StructureStreaming, TwoPlane411WriterStreamsFromItsOwnThresholdWithEveryPlaneAligned) {
  // (1024 / 2 + 3 * 1024) x 439 = 1573376 reaches 1572865; x 438 = 1569792 does not.
  EXPECT_TRUE(twoPlane411WriterStreams(1024, 439, at(0), 1024, at(0), 512));
  EXPECT_FALSE(twoPlane411WriterStreams(1024, 438, at(0), 1024, at(0), 512));
  EXPECT_FALSE(twoPlane411WriterStreams(1024, 439, at(4), 1024, at(0), 512));
  EXPECT_FALSE(twoPlane411WriterStreams(1024, 439, at(0), 1028, at(0), 512));
  EXPECT_FALSE(twoPlane411WriterStreams(1024, 439, at(0), 1024, at(8), 512));
  EXPECT_FALSE(twoPlane411WriterStreams(1024, 439, at(0), 1024, at(0), 520));
  // (W/2 + 3W) exactly at the threshold for one row.
  EXPECT_TRUE(twoPlane411WriterStreams(449390, 1, at(0), 0, at(0), 0));   // 224695 + 1348170 = 1572865
  EXPECT_FALSE(twoPlane411WriterStreams(449389, 1, at(0), 0, at(0), 0));  // 1572861
  // 3W overflows for the widest rows: the estimate wraps negative.
  EXPECT_FALSE(twoPlane411WriterStreams(0x7FFFFFFC, 1, at(0), 0, at(0), 0));
}

TEST(StructureStreaming, LumaRowsStreamFromTheirThreshold) {
  EXPECT_EQ(rowsNonTemporal(1024, 340, StreamingRowThreshold), 0u);  // 348160
  EXPECT_EQ(rowsNonTemporal(1024, 341, StreamingRowThreshold), 1u);  // 349184
  EXPECT_EQ(rowsNonTemporal(348603, 1, StreamingRowThreshold), 1u);
  EXPECT_EQ(rowsNonTemporal(348602, 1, StreamingRowThreshold), 0u);
  EXPECT_EQ(rowsNonTemporal(1024, 512, StreamingBlockThreshold), 0u);  // 524288
  EXPECT_EQ(rowsNonTemporal(1024, 513, StreamingBlockThreshold), 1u);
  EXPECT_EQ(rowsNonTemporal(65536, 32768, StreamingRowThreshold), 0u);  // wraps to INT32_MIN
}

// Each streaming export around its threshold: `below` is the height one
// row (or row pair) short of it, `above` the first that reaches it, given
// the steps used. At `above` the aligned call streams and the offset one
// does not; all give the model's bytes.
struct Threshold {
  const char* name;
  int32_t width;
  int32_t step;  // every plane's step; 0: as the aligned placement makes them
  int32_t below, above;
};

class StreamingExport : public ::testing::TestWithParam<Threshold> {};

TEST_P(StreamingExport, GivesTheModelsBytesOnBothSidesOfItsThreshold) {
  const Threshold& t = GetParam();
  const Export e = findExport(t.name);
  EXPECT_TRUE(convertsLikeTheModel(e, {t.width, t.below}, Placement::Aligned, 1, t.step));
  EXPECT_TRUE(convertsLikeTheModel(e, {t.width, t.above}, Placement::Aligned, 2, t.step));
  EXPECT_TRUE(convertsLikeTheModel(e, {t.width, t.above}, Placement::Offset, 3, t.step));
  EXPECT_TRUE(convertsLikeTheModel(e, {t.width + 3, t.above + 1}, Placement::Aligned, 4, t.step));
}

// Steps of 4096 bytes: two of them sum to 8192 (64 rows short of 524289,
// 65 reach it), three to 12288 (42 and 43), four to 16384 (32 and 33; the
// 4:2:0 source reduces 33 rows to 32, so 34).
const Threshold kThresholds[] = {
    {"zoriYCbCr422ToCbYCr422_8u_C2R", 100, 4096, 64, 65},
    {"zoriYCbCr422ToYCrCb422_8u_C2R", 100, 4096, 64, 65},
    {"zoriYCbCr422ToYCrCb422_8u_P3C2R", 100, 4096, 32, 33},
    {"zoriYCrCb420ToCbYCr422_8u_P3C2R", 100, 4096, 33, 34},
    {"zoriYCbCr411ToYCbCr422_8u_P2C2R", 100, 4096, 42, 43},
    {"zoriYCbCr411ToYCbCr422_8u_P3C2R", 100, 4096, 32, 33},
    {"zoriYCbCr411ToYCrCb422_8u_P3C2R", 100, 4096, 32, 33},
    {"zoriYCbCr422ToYCbCr411_8u_C2P2R", 1024, 0, 438, 439},
    // Luma rows streamed by CopyRow8u.
    {"zoriYCbCr422ToYCbCr411_8u_P3R", 1024, 0, 512, 513},
    {"zoriYCbCr422ToYCbCr420_8u_P3R", 1024, 0, 341, 342},
    {"zoriYCbCr411ToYCbCr420_8u_P3P2R", 1024, 0, 341, 342},
    {"zoriYCbCr411ToYCbCr422_8u_P2P3R", 1024, 0, 340, 341},
    {"zoriYCbCr411_8u_P3P2R", 1024, 0, 340, 341},
};

std::string thresholdName(const ::testing::TestParamInfo<Threshold>& p) { return std::string(p.param.name).substr(4); }

INSTANTIATE_TEST_SUITE_P(AtThresholds, StreamingExport, ::testing::ValuesIn(kThresholds), thresholdName);

}  // namespace
}  // namespace zorcc::test::layout
