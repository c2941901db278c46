// Float image statistics against plain scalar models: every width 0..40 over
// 1 to 3 rows, every row start from a 16-byte boundary (rows inside one image
// at different offsets too), regions flush against an inaccessible page, and
// results stored through unaligned pointers with guard bytes behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "frame/statistics.h"
#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test {
namespace {

constexpr float kBig = 3.40282347e38f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------
// Images

// A float image in a guarded plane. Samples are kept beside it for the models.
class FloatImage {
 public:
  FloatImage(uint32_t width, uint32_t height, int channels, int64_t pad, int placement,
             Flush flush = Flush::None)
      : width_(width), height_(height), channels_(channels),
        plane_(int64_t(width) * channels * 4, height, pad, placement, flush),
        samples_(size_t(width) * channels * height) {}

  void set(const std::vector<float>& samples) {
    samples_ = samples;
    for (uint32_t y = 0; y < height_; ++y)
      if (rowSamples() != 0)
        std::memcpy(plane_.row(y), samples_.data() + y * rowSamples(), rowSamples() * 4);
  }
  float at(uint32_t y, size_t i) const { return samples_[y * rowSamples() + i]; }
  size_t rowSamples() const { return size_t(width_) * channels_; }
  const float* data() const { return reinterpret_cast<const float*>(plane_.data()); }
  const float* row(uint32_t y) const { return reinterpret_cast<const float*>(plane_.row(y)); }
  int32_t step() const { return plane_.step32(); }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  int channels() const { return channels_; }
  ::testing::AssertionResult intact() const { return plane_.intact(); }

 private:
  uint32_t width_, height_;
  int channels_;
  GuardedPlane plane_;
  std::vector<float> samples_;
};

// Values with many ties, both zeros, infinities and the start values.
float extremaSample(Rng& rng) {
  static const float kSpecial[] = {0.0f, -0.0f, kInf, -kInf, kBig, -kBig, 1.5f, -1.5f};
  switch (rng.below(4)) {
    case 0: return kSpecial[rng.below(8)];
    case 1: return float(int(rng.below(5)) - 2);
    default: return (float(rng.below(1u << 20)) - float(1u << 19)) / 64.0f;
  }
}

// Finite values of mixed magnitude whose sums round, so that the order of
// the single-precision additions shows.
float sumSample(Rng& rng) {
  const float mantissa = float(rng.below(1u << 24)) / float(1u << 23) - 1.0f;
  return std::ldexp(mantissa, int(rng.below(30)) - 10);
}

template <class Gen>
std::vector<float> samples(size_t n, uint64_t seed, Gen gen) {
  Rng rng(seed);
  std::vector<float> v(n);
  for (float& x : v) x = gen(rng);
  return v;
}

// The shapes every test walks: widths 0..40, 1 to 3 rows, each placement
// with rows packed and with an odd pad (so the rows of one image start at
// different offsets), and the region flush against the back guard page.
struct Shape {
  uint32_t width, height;
  int64_t pad;
  int placement;
  Flush flush;
  std::string name() const {
    return "width " + std::to_string(width) + " rows " + std::to_string(height) + " pad " +
           std::to_string(pad) + (flush == Flush::End ? " flush end" : " placement " + std::to_string(placement));
  }
};

// (An empty row gets a pad of 1 for a non-zero step.)
template <class Body>
void forEachShape(Body body) {
  for (uint32_t height = 1; height <= 3; ++height)
    for (uint32_t width = 0; width <= 40; ++width) {
      const int64_t packed = width == 0 ? 1 : 0;
      for (int placement = 0; placement < 16; ++placement)
        for (int64_t pad : {packed, int64_t(5)}) body(Shape{width, height, pad, placement, Flush::None});
      body(Shape{width, height, packed, 0, Flush::End});
    }
}

// Result storage at an odd address with guard bytes behind the results.
class Results {
 public:
  Results() { std::memset(bytes_, 0xC5, sizeof bytes_); }
  template <typename T>
  T* at() {
    return reinterpret_cast<T*>(bytes_ + 3);
  }
  template <typename T>
  T get(int i) const {
    T v;
    std::memcpy(&v, bytes_ + 3 + i * sizeof(T), sizeof(T));
    return v;
  }
  // Nothing written after the first `n` bytes of results.
  ::testing::AssertionResult untouchedAfter(size_t n) const {
    for (size_t i = 3 + n; i < sizeof bytes_; ++i)
      if (bytes_[i] != 0xC5) return ::testing::AssertionFailure() << "result byte " << i - 3 << " written";
    return ::testing::AssertionSuccess();
  }

 private:
  uint8_t bytes_[3 + 4 * 8 + 16];
};

// ---------------------------------------------------------------------------
// Models

float modelMin(float m, float x) { return m < x ? m : x; }
float modelMax(float m, float x) { return m > x ? m : x; }

// Per-channel extreme of the first `reported` channels over rows [0, rows).
std::vector<float> modelExtrema(const FloatImage& img, int reported, bool maximum, uint32_t rows) {
  std::vector<float> r(size_t(reported), maximum ? -kBig : kBig);
  for (uint32_t y = 0; y < rows; ++y)
    for (uint32_t x = 0; x < img.width(); ++x)
      for (int c = 0; c < reported; ++c) {
        const float s = img.at(y, size_t(x) * img.channels() + c);
        r[size_t(c)] = maximum ? modelMax(r[size_t(c)], s) : modelMin(r[size_t(c)], s);
      }
  return r;
}

// Per-channel row sums in single precision, added in double. Within a row
// each lane of the running values sums its samples in order and the lanes
// holding one channel are then added in memory order: C3 has twelve lanes
// (sample i in lane i mod 12, channel c in lanes c, c+3, c+6, c+9), C4 and
// AC4 eight (sample i in lane i mod 8, channel c in lanes c and c+4).
std::vector<double> modelSums(const FloatImage& img, int reported) {
  const int lanes = img.channels() == 3 ? 12 : 8;
  std::vector<double> total(size_t(reported), 0.0);
  for (uint32_t y = 0; y < img.height(); ++y) {
    std::vector<float> lane(size_t(lanes), 0.0f);
    for (size_t i = 0; i < img.rowSamples(); ++i) lane[i % size_t(lanes)] += img.at(y, i);
    for (int c = 0; c < reported; ++c) {
      float s = lane[size_t(c)];
      for (int l = c + img.channels(); l < lanes; l += img.channels()) s += lane[size_t(l)];
      total[size_t(c)] += double(s);
    }
  }
  return total;
}

struct Position {
  float value;
  int32_t x, y;
};

// First occurrence of the extreme in row-major order; with nothing beyond the
// start value, the start value in row 0 at its first equal sample, or width.
Position modelIndex(const FloatImage& img, bool maximum) {
  const float start = maximum ? -kBig : kBig;
  float best = start;
  for (uint32_t y = 0; y < img.height(); ++y)
    for (uint32_t x = 0; x < img.width(); ++x) best = maximum ? modelMax(best, img.at(y, x)) : modelMin(best, img.at(y, x));
  const bool improved = maximum ? best > start : best < start;
  for (uint32_t y = 0; y < (improved ? img.height() : 1u); ++y)
    for (uint32_t x = 0; x < img.width(); ++x)
      if (img.at(y, x) == best) return {best, int32_t(x), int32_t(y)};
  return {start, int32_t(img.width()), 0};
}

// ---------------------------------------------------------------------------
// The extrema forms

enum class Kind { Min, Max, MinMax };

using ImageFn1 = void (*)(const float*, int32_t, uint32_t, uint32_t, float*);
using ImageFn2 = void (*)(const float*, int32_t, uint32_t, uint32_t, float*, float*);
using RowFn = void (*)(const float*, uint32_t, float*);

struct ExtremaForm {
  const char* name;
  int channels, reported;
  Kind kind;
  ImageFn1 one = nullptr;
  ImageFn2 both = nullptr;
  RowFn row = nullptr;
};

const ExtremaForm kExtremaForms[] = {
    {"ImageMinimumFloat", 1, 1, Kind::Min, ImageMinimumFloat},
    {"ImageMinimumFloatC3", 3, 3, Kind::Min, ImageMinimumFloatC3},
    {"ImageMinimumFloatC4", 4, 4, Kind::Min, ImageMinimumFloatC4},
    {"ImageMinimumFloatAC4", 4, 3, Kind::Min, ImageMinimumFloatAC4},
    {"ImageMaximumFloatC3", 3, 3, Kind::Max, ImageMaximumFloatC3},
    {"ImageMaximumFloatC4", 4, 4, Kind::Max, ImageMaximumFloatC4},
    {"ImageMaximumFloatAC4", 4, 3, Kind::Max, ImageMaximumFloatAC4},
    {"ImageMinMaxFloat", 1, 1, Kind::MinMax, nullptr, ImageMinMaxFloat},
    {"ImageMinMaxFloatC3", 3, 3, Kind::MinMax, nullptr, ImageMinMaxFloatC3},
    {"ImageMinMaxFloatC4", 4, 4, Kind::MinMax, nullptr, ImageMinMaxFloatC4},
    {"ImageMinMaxFloatAC4", 4, 3, Kind::MinMax, nullptr, ImageMinMaxFloatAC4},
    {"RowMinimumFloatC3", 3, 3, Kind::Min, nullptr, nullptr, RowMinimumFloatC3},
    {"RowMaximumFloatC3", 3, 3, Kind::Max, nullptr, nullptr, RowMaximumFloatC3},
    {"RowMinimumFloatC4", 4, 4, Kind::Min, nullptr, nullptr, RowMinimumFloatC4},
    {"RowMaximumFloatC4", 4, 4, Kind::Max, nullptr, nullptr, RowMaximumFloatC4},
    {"RowMinimumFloatAC4", 4, 3, Kind::Min, nullptr, nullptr, RowMinimumFloatAC4},
    {"RowMaximumFloatAC4", 4, 3, Kind::Max, nullptr, nullptr, RowMaximumFloatAC4},
};

// Runs one form on img; the first results through r1, the maxima of a
// min-max form through r2. Row forms see row 0 only.
void runExtrema(const ExtremaForm& f, const FloatImage& img, Results& r1, Results& r2) {
  if (f.one) f.one(img.data(), img.step(), img.width(), img.height(), r1.at<float>());
  if (f.both) f.both(img.data(), img.step(), img.width(), img.height(), r1.at<float>(), r2.at<float>());
  if (f.row) f.row(img.data(), img.width(), r1.at<float>());
}

void expectExtrema(const ExtremaForm& f, const FloatImage& img) {
  Results r1, r2;
  runExtrema(f, img, r1, r2);
  const uint32_t rows = f.row ? 1 : img.height();
  const auto check = [&](const Results& r, bool maximum) {
    const std::vector<float> want = modelExtrema(img, f.reported, maximum, rows);
    for (int c = 0; c < f.reported; ++c) EXPECT_EQ(r.get<float>(c), want[size_t(c)]) << "channel " << c;
    EXPECT_TRUE(r.untouchedAfter(size_t(f.reported) * 4));
  };
  check(r1, f.kind == Kind::Max);
  if (f.kind == Kind::MinMax) check(r2, true);
  EXPECT_TRUE(img.intact());
}

TEST(FloatStatistics, ExtremaMatchTheModelOverEveryShape) {
  uint64_t seed = 1;
  for (int channels : {1, 3, 4})
    forEachShape([&](const Shape& s) {
      FloatImage img(s.width, s.height, channels, s.pad, s.placement, s.flush);
      img.set(samples(img.rowSamples() * s.height, seed++, extremaSample));
      for (const ExtremaForm& f : kExtremaForms) {
        if (f.channels != channels || (f.row && s.height != 1)) continue;
        SCOPED_TRACE(std::string(f.name) + " " + s.name());
        expectExtrema(f, img);
      }
    });
}

TEST(FloatStatistics, ExtremaOfInfinitiesAreTheStartValues) {
  // A minimum starts at the largest finite float and +inf never beats it;
  // likewise -inf for a maximum.
  for (const ExtremaForm& f : kExtremaForms) {
    SCOPED_TRACE(f.name);
    const uint32_t width = 13, height = f.row ? 1 : 2;
    FloatImage img(width, height, f.channels, 4, 4);
    const bool maximum = f.kind == Kind::Max;
    img.set(std::vector<float>(img.rowSamples() * height, maximum ? -kInf : kInf));
    Results r1, r2;
    runExtrema(f, img, r1, r2);
    for (int c = 0; c < f.reported; ++c) EXPECT_EQ(r1.get<float>(c), maximum ? -kBig : kBig);
    if (f.kind == Kind::MinMax) {
      for (int c = 0; c < f.reported; ++c) EXPECT_EQ(r2.get<float>(c), kInf);
    }
  }
  FloatImage img(9, 3, 1, 0, 8);
  img.set(std::vector<float>(27, -kInf));
  Results r1, r2;
  ImageMinMaxFloat(img.data(), img.step(), 9, 3, r1.at<float>(), r2.at<float>());
  EXPECT_EQ(r1.get<float>(0), -kInf);
  EXPECT_EQ(r2.get<float>(0), -kBig);
}

TEST(FloatStatistics, EmptyRowsGiveTheStartValues) {
  for (const ExtremaForm& f : kExtremaForms) {
    SCOPED_TRACE(f.name);
    FloatImage img(0, 2, f.channels, 8, 0);
    Results r1, r2;
    runExtrema(f, img, r1, r2);
    for (int c = 0; c < f.reported; ++c) EXPECT_EQ(r1.get<float>(c), f.kind == Kind::Max ? -kBig : kBig);
    if (f.kind == Kind::MinMax) {
      for (int c = 0; c < f.reported; ++c) EXPECT_EQ(r2.get<float>(c), -kBig);
    }
  }
}

TEST(FloatStatistics, FourthChannelOfAc4TakesNoPart) {
  FloatImage img(6, 2, 4, 0, 0);
  std::vector<float> s(48);
  for (size_t i = 0; i < s.size(); ++i) s[i] = (i % 4 == 3) ? ((i / 4) % 2 ? -1e30f : 1e30f) : float(i % 7);
  img.set(s);
  Results mn, mx, r2;
  ImageMinimumFloatAC4(img.data(), img.step(), 6, 2, mn.at<float>());
  ImageMaximumFloatAC4(img.data(), img.step(), 6, 2, mx.at<float>());
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(mn.get<float>(c), 0.0f);
    EXPECT_LE(mx.get<float>(c), 6.0f);
  }
  EXPECT_TRUE(mn.untouchedAfter(12));
  EXPECT_TRUE(mx.untouchedAfter(12));
}

// ---------------------------------------------------------------------------
// Position of the extreme

using IndexFn = void (*)(const float*, int32_t, uint32_t, uint32_t, float*, int32_t*, int32_t*);

struct IndexForm {
  const char* name;
  IndexFn fn;
  bool maximum;
};
const IndexForm kIndexForms[] = {{"ImageMinimumIndexFloat", ImageMinimumIndexFloat, false},
                                 {"ImageMaximumIndexFloat", ImageMaximumIndexFloat, true}};

Position runIndex(const IndexForm& f, const FloatImage& img) {
  Results v, x, y;
  f.fn(img.data(), img.step(), img.width(), img.height(), v.at<float>(), x.at<int32_t>(), y.at<int32_t>());
  EXPECT_TRUE(v.untouchedAfter(4) && x.untouchedAfter(4) && y.untouchedAfter(4));
  return {v.get<float>(0), x.get<int32_t>(0), y.get<int32_t>(0)};
}

TEST(FloatStatistics, IndexFindsTheFirstOccurrenceOverEveryShape) {
  uint64_t seed = 100000;
  forEachShape([&](const Shape& s) {
    FloatImage img(s.width, s.height, 1, s.pad, s.placement, s.flush);
    img.set(samples(img.rowSamples() * s.height, seed++, extremaSample));
    for (const IndexForm& f : kIndexForms) {
      SCOPED_TRACE(std::string(f.name) + " " + s.name());
      const Position got = runIndex(f, img), want = modelIndex(img, f.maximum);
      EXPECT_EQ(got.value, want.value);
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
    }
    EXPECT_TRUE(img.intact());
  });
}

TEST(FloatStatistics, IndexCases) {
  struct Case {
    const char* what;
    uint32_t width, height;
    std::vector<std::pair<uint32_t, float>> set;  // (index, value) over a field of `fill`
    float fill;
    bool maximum;
    Position want;
  };
  const Case cases[] = {
      {"minimum at (5,2), (1,3) and (7,2)", 9, 5, {{2 * 9 + 5, -4}, {3 * 9 + 1, -4}, {2 * 9 + 7, -4}}, 1, false, {-4, 5, 2}},
      {"maximum at (7,1) and (2,4)", 11, 6, {{1 * 11 + 7, 9}, {4 * 11 + 2, 9}}, 1, true, {9, 7, 1}},
      {"nothing below the start value, found in row 0", 6, 3, {{4, kBig}, {7, kBig}}, kInf, false, {kBig, 4, 0}},
      {"nothing below the start value, only in row 1", 6, 3, {{7, kBig}}, kInf, false, {kBig, 6, 0}},
      {"nothing above the start value", 5, 2, {{3, -kBig}}, -kInf, true, {-kBig, 3, 0}},
      {"all +inf", 7, 2, {}, kInf, false, {kBig, 7, 0}},
      {"all zeros of either sign: first sample", 5, 2, {{0, -0.0f}}, 0.0f, false, {0.0f, 0, 0}},
      {"extreme only in the last row", 3, 3, {{8, -2}}, 0, false, {-2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloatImage img(c.width, c.height, 1, 4, 12);
    std::vector<float> s(size_t(c.width) * c.height, c.fill);
    for (const auto& [i, v] : c.set) s[i] = v;
    img.set(s);
    const Position got = runIndex(kIndexForms[c.maximum ? 1 : 0], img);
    EXPECT_EQ(got.value, c.want.value);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
  }
}

// ---------------------------------------------------------------------------
// Find equal

using FindFn = int32_t (*)(const float*, uint32_t, const float*, int32_t*);

TEST(FloatStatistics, FindEqualReadsOneChannelOnly) {
  struct Form {
    const char* name;
    FindFn fn;
    int channels;
  };
  const Form forms[] = {{"FindEqualFloatC3", FindEqualFloatC3, 3}, {"FindEqualFloatC4", FindEqualFloatC4, 4}};
  uint64_t seed = 7;
  for (const Form& f : forms)
    for (uint32_t count = 0; count <= 40; ++count)
      for (int channel = 0; channel < f.channels; ++channel)
        for (int trial = 0; trial < 3; ++trial) {
          // Flush against the back page: with the last channel chosen, the
          // last sample read is the last float before the page.
          FloatImage img(count, 1, f.channels, 0, 0, Flush::End);
          Rng rng(seed++);
          std::vector<float> s(img.rowSamples());
          for (float& x : s) x = float(rng.below(8));
          // Trial 0: the value is absent from the channel (but present in the
          // others); 1: somewhere; 2: as -0 against +0 samples.
          const float value = trial == 0 ? 100.0f : trial == 1 ? float(rng.below(8)) : -0.0f;
          for (uint32_t k = 0; k < count; ++k) {
            if (trial == 0) s[k * f.channels + channel] = float(rng.below(8));
            if (trial == 0 && channel + 1 < f.channels) s[k * f.channels + channel + 1] = 100.0f;
          }
          img.set(s);
          uint32_t want = count;
          for (uint32_t k = 0; k < count && want == count; ++k)
            if (s[k * f.channels + channel] == value) want = k;
          Results idx;
          const int32_t got = f.fn(img.data() + channel, count, &value, idx.at<int32_t>());
          SCOPED_TRACE(std::string(f.name) + " count " + std::to_string(count) + " channel " +
                       std::to_string(channel) + " trial " + std::to_string(trial));
          EXPECT_EQ(got, int32_t(want));
          EXPECT_EQ(idx.get<int32_t>(0), int32_t(want));
          EXPECT_TRUE(idx.untouchedAfter(4));
        }
}

// ---------------------------------------------------------------------------
// Sums

using SumFn = void (*)(const float*, int32_t, uint32_t, uint32_t, double*);
struct SumForm {
  const char* name;
  SumFn fn;
  int channels, reported;
};
const SumForm kSumForms[] = {{"ImageSumFloatC3", ImageSumFloatC3, 3, 3},
                             {"ImageSumFloatC4", ImageSumFloatC4, 4, 4},
                             {"ImageSumFloatAC4", ImageSumFloatAC4, 4, 3}};

TEST(FloatStatistics, SumsMatchTheModelOverEveryShape) {
  uint64_t seed = 200000;
  for (int channels : {3, 4})
    forEachShape([&](const Shape& s) {
      FloatImage img(s.width, s.height, channels, s.pad, s.placement, s.flush);
      img.set(samples(img.rowSamples() * s.height, seed++, sumSample));
      for (const SumForm& f : kSumForms) {
        if (f.channels != channels) continue;
        SCOPED_TRACE(std::string(f.name) + " " + s.name());
        Results r;
        f.fn(img.data(), img.step(), s.width, s.height, r.at<double>());
        const std::vector<double> want = modelSums(img, f.reported);
        for (int c = 0; c < f.reported; ++c) EXPECT_EQ(r.get<double>(c), want[size_t(c)]) << "channel " << c;
        EXPECT_TRUE(r.untouchedAfter(size_t(f.reported) * 8));
      }
      EXPECT_TRUE(img.intact());
    });
}

TEST(FloatStatistics, RowsAreSummedInSinglePrecisionAndAddedInDouble) {
  const float big = 16777216.0f;  // 2^24: adding 1 in single precision is lost
  for (const SumForm& f : kSumForms) {
    SCOPED_TRACE(f.name);
    FloatImage oneRow(2, 1, f.channels, 0, 0);
    std::vector<float> s(size_t(2 * f.channels), 0.0f);
    s[0] = big;
    s[size_t(f.channels)] = 1.0f;
    oneRow.set(s);
    Results r;
    f.fn(oneRow.data(), oneRow.step(), 2, 1, r.at<double>());
    EXPECT_EQ(r.get<double>(0), 16777216.0);

    FloatImage twoRows(1, 2, f.channels, 4, 0);
    twoRows.set(s);
    f.fn(twoRows.data(), twoRows.step(), 1, 2, r.at<double>());
    EXPECT_EQ(r.get<double>(0), 16777217.0);
  }
  // The fourth channel of AC4 is not reported.
  FloatImage img(3, 1, 4, 0, 0);
  img.set(std::vector<float>(12, 1.0f));
  Results r;
  ImageSumFloatAC4(img.data(), img.step(), 3, 1, r.at<double>());
  for (int c = 0; c < 3; ++c) EXPECT_EQ(r.get<double>(c), 3.0);
  EXPECT_TRUE(r.untouchedAfter(24));
}

}  // namespace
}  // namespace zorcc::test
