// Engines of the float statistics: running 4-lane values updated sample by
// sample, row scanners per channel form, and the reductions that turn the
// running values into per-channel results.
//
// Every scanner reads exactly the samples of its row: partial loads at a
// row's end touch only the samples that are there and fill the other lanes
// with the start value of the rule, so those lanes never change a result.
#pragma once

#include <xmmintrin.h>
#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <tuple>

#include "frame/rows.h"

namespace zorcc {

// The largest finite single-precision value, where a minimum starts.
inline constexpr float kLargestFloat = 3.40282347e38f;

// m = (m < x) ? m : x: a sample equal to the running value, or a NaN sample,
// replaces it. MINPS keeps its first operand only when it is the smaller.
struct MinRule {
  static constexpr float kStart = kLargestFloat;
  static __m128 apply(__m128 m, __m128 x) { return _mm_min_ps(m, x); }
  static float apply(float m, float x) { return m < x ? m : x; }
};

// M = (M > x) ? M : x.
struct MaxRule {
  static constexpr float kStart = -kLargestFloat;
  static __m128 apply(__m128 m, __m128 x) { return _mm_max_ps(m, x); }
  static float apply(float m, float x) { return m > x ? m : x; }
};

// Single-precision sums.
struct SumRule {
  static constexpr float kStart = 0.0f;
  static __m128 apply(__m128 s, __m128 x) { return _mm_add_ps(s, x); }
  static float apply(float s, float x) { return s + x; }
};

namespace stats {

inline float loadFloat(const float* p) {
  float v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void storeFloat(float* p, float v) { std::memcpy(p, &v, sizeof v); }
inline void storeDouble(double* p, double v) { std::memcpy(p, &v, sizeof v); }
inline void storeInt(int32_t* p, int32_t v) { std::memcpy(p, &v, sizeof v); }

template <bool kAligned>
inline __m128 load4(const float* p) {
  if constexpr (kAligned) {
    return _mm_load_ps(p);
  } else {
    return _mm_loadu_ps(p);
  }
}

// The first `lanes` (1 to 3) samples at p in the low lanes; the other lanes
// are zero. Reads exactly `lanes` samples.
inline __m128 loadPartial(const float* p, int lanes) {
  if (lanes == 1) return _mm_set_ss(loadFloat(p));
  int64_t pair;
  std::memcpy(&pair, p, sizeof pair);
  const __m128 lo = _mm_castsi128_ps(_mm_cvtsi64_si128(pair));
  if (lanes == 2) return lo;
  return _mm_movelh_ps(lo, _mm_set_ss(loadFloat(p + 2)));
}

// `raw` with the lanes from `lanes` on replaced by `fill`.
inline __m128 withFill(__m128 raw, int lanes, __m128 fill) {
  switch (lanes) {
    case 1: return _mm_move_ss(fill, raw);
    case 2: return _mm_movelh_ps(raw, fill);
    case 3: return _mm_shuffle_ps(raw, _mm_unpackhi_ps(raw, fill), _MM_SHUFFLE(1, 0, 1, 0));
    default: return raw;
  }
}

// kSlots running 4-lane values of one rule.
template <class Rule, int kSlots>
struct Slots {
  using RuleType = Rule;
  __m128 v[kSlots];
  Slots() {
    for (__m128& s : v) s = _mm_set1_ps(Rule::kStart);
  }
  void update(int slot, __m128 raw, int lanes) {
    v[slot] = Rule::apply(v[slot], withFill(raw, lanes, _mm_set1_ps(Rule::kStart)));
  }
};

// The running values of one or more rules that see the same samples (the
// minimum-and-maximum forms track both in one pass).
template <int kSlots, class... Rules>
class Running {
 public:
  static constexpr int kSlotCount = kSlots;
  // Lanes from `lanes` on are not samples.
  void update(int slot, __m128 raw, int lanes = 4) {
    std::apply([&](auto&... s) { (s.update(slot, raw, lanes), ...); }, parts_);
  }
  template <class Rule>
  const __m128* values() const {
    return std::get<Slots<Rule, kSlots>>(parts_).v;
  }

 private:
  std::tuple<Slots<Rules, kSlots>...> parts_;
};

// ---------------------------------------------------------------------------
// One channel: two running values A (slot 0) and B (slot 1).

template <bool kAligned, class Run>
void scanBodyC1(const float* p, uint32_t n, Run& run) {
  for (; n >= 8; n -= 8, p += 8) {
    run.update(0, load4<kAligned>(p));
    run.update(1, load4<kAligned>(p + 4));
  }
  if (n >= 4) {
    run.update(0, load4<kAligned>(p));
    p += 4;
    n -= 4;
  }
  if (n >= 2) {
    run.update(0, loadPartial(p, 2), 2);
    p += 2;
    n -= 2;
  }
  if (n >= 1) run.update(0, loadPartial(p, 1), 1);
}

// A row start on a float boundary short of a 16-byte boundary first takes
// the 1 to 3 samples up to it (a pair, then a single) when the row is longer
// than that, and then reads aligned; a row start off the float grid reads
// unaligned throughout.
template <class Run>
void scanRowC1(const float* p, uint32_t n, Run& run) {
  const uintptr_t at = addressOf(p);
  if ((at & 3) == 0) {
    const uint32_t head = uint32_t((16 - (at & 15)) & 15) / 4;
    if (head != 0 && n > head) {
      if (head & 2) {
        run.update(0, loadPartial(p, 2), 2);
        p += 2;
      }
      if (head & 1) {
        run.update(0, loadPartial(p, 1), 1);
        p += 1;
      }
      n -= head;
    }
  }
  if (isAligned16(p)) {
    scanBodyC1<true>(p, n, run);
  } else {
    scanBodyC1<false>(p, n, run);
  }
}

// B into A, the upper two lanes into the lower two, lane 1 into lane 0.
template <class Rule>
float reduceC1(const __m128* v) {
  __m128 a = Rule::apply(v[0], v[1]);
  a = Rule::apply(a, _mm_movehl_ps(a, a));
  a = Rule::apply(a, _mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(a);
}

// ---------------------------------------------------------------------------
// Four channels: one pixel per vector, lane c holding channel c; pixels of
// even index into slot 0, of odd index into slot 1.

template <bool kAligned, class Run>
void scanBodyC4(const float* p, uint32_t n, Run& run) {
  for (; n >= 2; n -= 2, p += 8) {
    run.update(0, load4<kAligned>(p));
    run.update(1, load4<kAligned>(p + 4));
  }
  if (n != 0) run.update(0, load4<kAligned>(p));
}

template <class Run>
void scanRowC4(const float* p, uint32_t n, Run& run) {
  if (isAligned16(p)) {
    scanBodyC4<true>(p, n, run);
  } else {
    scanBodyC4<false>(p, n, run);
  }
}

// Channel c of the result in out[c].
template <class Rule>
void reduceC4(const __m128* v, float out[4]) {
  _mm_storeu_ps(out, Rule::apply(v[0], v[1]));
}

// ---------------------------------------------------------------------------
// Three channels: four pixels (12 samples) into three running values, lanes
// in memory order, so that a lane always holds one channel:
// 0 1 2 0 | 1 2 0 1 | 2 0 1 2. The last 1 to 3 pixels fill the first lanes.

template <class Run>
void scanRowC3(const float* p, uint32_t n, Run& run) {
  for (; n >= 4; n -= 4, p += 12) {
    run.update(0, _mm_loadu_ps(p));
    run.update(1, _mm_loadu_ps(p + 4));
    run.update(2, _mm_loadu_ps(p + 8));
  }
  switch (n) {
    case 3:
      run.update(0, _mm_loadu_ps(p));
      run.update(1, _mm_loadu_ps(p + 4));
      run.update(2, loadPartial(p + 8, 1), 1);
      break;
    case 2:
      run.update(0, _mm_loadu_ps(p));
      run.update(1, loadPartial(p + 4, 2), 2);
      break;
    case 1:
      run.update(0, loadPartial(p, 3), 3);
      break;
    default:
      break;
  }
}

// Channel c combines its lanes in memory order: positions c, c + 3, c + 6,
// c + 9 of the twelve, as ((l0 . l1) . l2) . l3.
template <class Rule>
void reduceC3(const __m128* v, float out[3]) {
  float lanes[12];
  _mm_storeu_ps(lanes, v[0]);
  _mm_storeu_ps(lanes + 4, v[1]);
  _mm_storeu_ps(lanes + 8, v[2]);
  for (int c = 0; c < 3; ++c) {
    float r = Rule::apply(lanes[c], lanes[c + 3]);
    r = Rule::apply(r, lanes[c + 6]);
    out[c] = Rule::apply(r, lanes[c + 9]);
  }
}

// ---------------------------------------------------------------------------
// Channel forms. kChannels samples per pixel, kReported of them in results.

struct FormC1 {
  static constexpr int kChannels = 1, kReported = 1, kSlots = 2;
  template <class Run>
  static void scan(const float* p, uint32_t n, Run& run) {
    scanRowC1(p, n, run);
  }
  template <class Rule>
  static void reduce(const __m128* v, float* out) {
    out[0] = reduceC1<Rule>(v);
  }
};

struct FormC3 {
  static constexpr int kChannels = 3, kReported = 3, kSlots = 3;
  template <class Run>
  static void scan(const float* p, uint32_t n, Run& run) {
    scanRowC3(p, n, run);
  }
  template <class Rule>
  static void reduce(const __m128* v, float* out) {
    reduceC3<Rule>(v, out);
  }
};

// The fourth channel of AC4 is read with its pixel and dropped at the end.
template <int kReportedChannels>
struct FormC4Of {
  static constexpr int kChannels = 4, kReported = kReportedChannels, kSlots = 2;
  template <class Run>
  static void scan(const float* p, uint32_t n, Run& run) {
    scanRowC4(p, n, run);
  }
  template <class Rule>
  static void reduce(const __m128* v, float* out) {
    reduceC4<Rule>(v, out);
  }
};
using FormC4 = FormC4Of<4>;
using FormAC4 = FormC4Of<3>;

// ---------------------------------------------------------------------------
// Image drivers.

// The per-channel extrema of every rule in Rules over the image; out[i]
// receives the results of the i-th rule. Running values carry over from row
// to row. A row form is the image form with one row.
template <class Form, class... Rules>
void imageExtrema(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height,
                  float* const (&out)[sizeof...(Rules)]) {
  Running<Form::kSlots, Rules...> run;
  for (uint32_t y = 0; y < height; ++y) Form::scan(rowAt(pSrc, srcStep, y), width, run);
  int i = 0;
  (
      [&] {
        float r[4];
        Form::template reduce<Rules>(run.template values<Rules>(), r);
        for (int c = 0; c < Form::kReported; ++c) storeFloat(out[i] + c, r[c]);
        ++i;
      }(),
      ...);
}

// The index of the first of `count` samples, `stride` floats apart from p,
// that equals `value`; `count` when none does. Four samples per step, then
// one by one.
template <int kStride>
uint32_t findEqual(const float* p, uint32_t count, float value) {
  const __m128 v = _mm_set1_ps(value);
  uint32_t k = 0;
  for (; count - k >= 4; k += 4) {
    const float* q = p + int64_t(k) * kStride;
    const __m128 x = _mm_setr_ps(loadFloat(q), loadFloat(q + kStride), loadFloat(q + 2 * kStride),
                                 loadFloat(q + 3 * kStride));
    const int hits = _mm_movemask_ps(_mm_cmpeq_ps(x, v));
    if (hits != 0) return k + ((hits & 1) ? 0u : (hits & 2) ? 1u : (hits & 4) ? 2u : 3u);
  }
  for (; k < count; ++k)
    if (loadFloat(p + int64_t(k) * kStride) == value) return k;
  return count;
}

// Whether a row's reduced value takes the place of the best one so far: the
// minimum only when strictly less, the maximum whenever not less or equal.
inline bool improves(MinRule, float reduced, float best) { return reduced < best; }
inline bool improves(MaxRule, float reduced, float best) { return !(reduced <= best); }

// The extreme of a one-channel image and the first row, then column, that
// holds it. After each row the running values are reduced and compared with
// the best so far; the best row is then searched for the final reduced value
// (the column is `width` when no sample of that row equals it).
template <class Rule>
void imageExtremumIndexC1(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height,
                          float* pValue, int32_t* pIndexX, int32_t* pIndexY) {
  Running<2, Rule> run;
  float best = Rule::kStart;
  float reduced = Rule::kStart;
  uint32_t bestRow = 0;
  for (uint32_t y = 0; y < height; ++y) {
    scanRowC1(rowAt(pSrc, srcStep, y), width, run);
    reduced = reduceC1<Rule>(run.template values<Rule>());
    if (improves(Rule{}, reduced, best)) {
      best = reduced;
      bestRow = y;
    }
  }
  const uint32_t column = findEqual<1>(rowAt(pSrc, srcStep, bestRow), width, reduced);
  storeFloat(pValue, best);
  storeInt(pIndexX, int32_t(column));
  storeInt(pIndexY, int32_t(bestRow));
}

// Per-channel sums: each row summed in single precision with the running
// values of its form, then added to a double total per channel.
template <class Form>
void imageSum(const float* pSrc, int32_t srcStep, uint32_t width, uint32_t height, double* pSum) {
  double total[4] = {0, 0, 0, 0};
  for (uint32_t y = 0; y < height; ++y) {
    Running<Form::kSlots, SumRule> run;
    Form::scan(rowAt(pSrc, srcStep, y), width, run);
    float row[4];
    Form::template reduce<SumRule>(run.template values<SumRule>(), row);
    for (int c = 0; c < Form::kReported; ++c) total[c] += double(row[c]);
  }
  for (int c = 0; c < Form::kReported; ++c) storeDouble(pSum + c, total[c]);
}

}  // namespace stats
}  // namespace zorcc
