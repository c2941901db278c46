/*
 * Checks layout conversions by predicting each destination byte from a sample-level model. A
 * random source is decoded into Y, Cb and Cr grids, the chroma is resampled by picking samples,
 * and the result is encoded over a copy of the destination's earlier bytes, so bytes that must
 * stay untouched are compared too. The bind overloads hide the different signatures behind one
 * CallArgs, which lets the size sweep and the argument checks drive all exports alike. Image hands
 * the same kind of random planes to other tests.
 */
#include "ycbcr_layout/structure_harness.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "support/call_plane.h"
#include "support/check_order.h"
#include "support/guarded_plane.h"

namespace zorcc::test::layout {
namespace {

int blockWidth(Sampling s) { return s == Sampling::S411 ? 4 : 2; }
int blockHeight(Sampling s) { return s == Sampling::S420 ? 2 : 1; }

struct Dims {
  int64_t rowBytes, rows;
};

// The planes of a layout for a region of w x h pixels: chroma planes hold
// whole blocks; a packed row of an odd width ends in a half pair.
std::vector<Dims> planeDims(const Layout& l, int64_t w, int64_t h) {
  // A packed row takes two bytes a pixel whatever the sampling. Chroma sizes truncate, so 7 x 5
  // pixels of two-plane 4:2:0 need planes of 7 x 5 and 6 x 2 bytes.
  const int64_t cw = w / blockWidth(l.sampling), ch = h / blockHeight(l.sampling);
  switch (l.form) {
    case Form::Packed: return {{2 * w, h}};
    case Form::TwoPlane: return {{w, h}, {2 * cw, ch}};
    case Form::Planar: return {{w, h}, {cw, ch}, {cw, ch}};
  }
  return {};
}

// The bytes of one plane, rows in the order the export sees them.
struct Bytes {
  int64_t rowBytes = 0, rows = 0;
  std::vector<uint8_t> data;
  uint8_t& at(int64_t r, int64_t i) { return data[size_t(r * rowBytes + i)]; }
  uint8_t at(int64_t r, int64_t i) const { return data[size_t(r * rowBytes + i)]; }
  bool operator==(const Bytes&) const = default;
};

struct Grid {
  int64_t w = 0, h = 0;
  std::vector<uint8_t> v;
  Grid() = default;
  Grid(int64_t width, int64_t height) : w(width), h(height), v(size_t(width * height)) {}
  uint8_t& at(int64_t r, int64_t c) { return v[size_t(r * w + c)]; }
  uint8_t at(int64_t r, int64_t c) const { return v[size_t(r * w + c)]; }
};

struct Samples {
  Grid y, cb, cr;
};

// A packed plane is read four bytes a pixel pair, at the offsets in o. The width must be even, or
// the last luma column stays zero, and the sampling must be 4:2:2, because chroma is indexed by
// pair and by full row. convertsLikeTheModel passes a reduced region, whose width is even.
Samples decode(const Layout& l, const std::vector<Bytes>& p, int64_t w, int64_t h) {
  const int64_t cw = w / blockWidth(l.sampling), ch = h / blockHeight(l.sampling);
  Samples s{Grid(w, h), Grid(cw, ch), Grid(cw, ch)};
  if (l.form == Form::Packed) {
    const PackedOrder o = l.order;
    for (int64_t y = 0; y < h; ++y)
      for (int64_t k = 0; k < w / 2; ++k) {
        s.y.at(y, 2 * k) = p[0].at(y, 4 * k + o.y0);
        s.y.at(y, 2 * k + 1) = p[0].at(y, 4 * k + o.y1);
        s.cb.at(y, k) = p[0].at(y, 4 * k + o.cb);
        s.cr.at(y, k) = p[0].at(y, 4 * k + o.cr);
      }
    return s;
  }
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w; ++x) s.y.at(y, x) = p[0].at(y, x);
  for (int64_t r = 0; r < ch; ++r)
    for (int64_t k = 0; k < cw; ++k) {
      uint8_t first, second;
      if (l.form == Form::TwoPlane) {
        first = p[1].at(r, 2 * k);
        second = p[1].at(r, 2 * k + 1);
      } else {
        first = p[1].at(r, k);
        second = p[2].at(r, k);
      }
      // first and second are in storage order; crFirst alone decides which is Cr, for interleaved
      // and separate planes alike.
      s.cb.at(r, k) = l.crFirst ? second : first;
      s.cr.at(r, k) = l.crFirst ? first : second;
    }
  return s;
}

// Writes the samples into the planes of a layout, over the samples' region.
void encode(const Layout& l, const Samples& s, std::vector<Bytes>& p) {
  // The inverse of decode. It writes only the region the grids cover, so leftover columns and rows
  // of p keep their earlier contents.
  if (l.form == Form::Packed) {
    const PackedOrder o = l.order;
    for (int64_t y = 0; y < s.y.h; ++y)
      for (int64_t k = 0; k < s.y.w / 2; ++k) {
        p[0].at(y, 4 * k + o.y0) = s.y.at(y, 2 * k);
        p[0].at(y, 4 * k + o.y1) = s.y.at(y, 2 * k + 1);
        p[0].at(y, 4 * k + o.cb) = s.cb.at(y, k);
        p[0].at(y, 4 * k + o.cr) = s.cr.at(y, k);
      }
    return;
  }
  for (int64_t y = 0; y < s.y.h; ++y)
    for (int64_t x = 0; x < s.y.w; ++x) p[0].at(y, x) = s.y.at(y, x);
  for (int64_t r = 0; r < s.cb.h; ++r)
    for (int64_t k = 0; k < s.cb.w; ++k) {
      const uint8_t first = l.crFirst ? s.cr.at(r, k) : s.cb.at(r, k);
      const uint8_t second = l.crFirst ? s.cb.at(r, k) : s.cr.at(r, k);
      if (l.form == Form::TwoPlane) {
        p[1].at(r, 2 * k) = first;
        p[1].at(r, 2 * k + 1) = second;
      } else {
        p[1].at(r, k) = first;
        p[2].at(r, k) = second;
      }
    }
}

// Which source chroma sample each destination chroma sample is: 4:2:2 to
// 4:2:0 and 4:1:1 drop (even rows, even pixel pairs), 4:2:0 to 4:2:2 and
// 4:1:1 to 4:2:2 replicate, 4:2:0 and 4:1:1 rearrange into each other.
Grid resample(const Grid& c, Sampling from, Sampling to, int64_t w, int64_t h) {
  // Nothing is averaged; each output takes one input. 4:2:0 holds two samples side by side where
  // 4:1:1 holds them one above the other. So 4:1:1 row 3, column 1 comes from 4:2:0 row 1, column
  // 3, and the way back takes row 1, column 3 from row 3, column 1.
  Grid out(w / blockWidth(to), h / blockHeight(to));
  using S = Sampling;
  for (int64_t r = 0; r < out.h; ++r)
    for (int64_t k = 0; k < out.w; ++k) {
      uint8_t v = 0;
      if (from == to) v = c.at(r, k);
      else if (from == S::S422 && to == S::S420) v = c.at(2 * r, k);
      else if (from == S::S422 && to == S::S411) v = c.at(r, 2 * k);
      else if (from == S::S420 && to == S::S422) v = c.at(r / 2, k);
      else if (from == S::S420 && to == S::S411) v = c.at(r / 2, 2 * k + r % 2);
      else if (from == S::S411 && to == S::S420) v = c.at(2 * r + k % 2, k / 2);
      else if (from == S::S411 && to == S::S422) v = c.at(r, k / 2);
      else ADD_FAILURE() << "no model for this pair of structures";
      out.at(r, k) = v;
    }
  return out;
}

// One side of a call on the shared call planes, placed as `placement` says.
class Planes {
 public:
  Planes(const std::vector<Dims>& dims, Placement placement, uint64_t seed, int32_t step) {
    side_.planes.reserve(dims.size());
    for (size_t i = 0; i < dims.size(); ++i)
      side_.planes.emplace_back(dims[i].rowBytes, dims[i].rows, shape(dims[i], placement, int(i), seed, step),
                                placement == Placement::BottomUp);
  }

  void fillRandom(uint64_t seed) {
    for (size_t i = 0; i < side_.size(); ++i) side_[i].memory().fillRandom(seed * 7 + i);
  }

  Side side() {
    Side s;
    // The pointers lead into this object's planes, so a Side is valid only while its Planes lives.
    for (size_t i = 0; i < side_.size(); ++i) s.ptr[i] = side_[i].ptr(), s.step[i] = side_[i].step();
    return s;
  }

  // The planes' bytes in the rows the call sees.
  std::vector<Bytes> bytes() const {
    std::vector<Bytes> out;
    for (size_t i = 0; i < side_.size(); ++i)
      out.push_back(Bytes{side_[i].rowBytes(), side_[i].rowCount(), side_[i].rows()});
    return out;
  }

  ::testing::AssertionResult intact() const { return side_.intact(); }

 private:
  static PlaneShape shape(Dims d, Placement placement, int index, uint64_t seed, int32_t step) {
    PlaneShape s;
    s.rowBytes = d.rowBytes;
    s.rows = d.rows;
    // One given step serves every plane, so it must be at least as long as the longest row; a
    // shorter one makes the pad negative.
    if (step != 0) {
      // Steps as given; the offset placement moves every plane off its
      // 16-byte boundary.
      s.pad = step - d.rowBytes;
      if (placement == Placement::Offset) s.placement = 1 + index;
      return s;
    }
    const uint64_t k = seed + uint64_t(index);
    switch (placement) {
      // Fills the row up to a multiple of 16, then adds 16 more when k is odd: a 34-byte row gets
      // a step of 48 or 64.
      case Placement::Aligned: s.pad = (16 - d.rowBytes % 16) % 16 + 16 * int64_t(k % 2); break;
      case Placement::Offset:
        s.placement = int((seed * 7 + uint64_t(index) * 5 + 3) % 16);
        s.pad = int64_t((seed * 3 + uint64_t(index) * 4) % 11);
        break;
      case Placement::FlushEnd:
        s.flush = Flush::End;
        s.pad = int64_t(k * 3 % 5);
        break;
      case Placement::FlushStart:
        s.flush = Flush::Start;
        s.pad = int64_t(k % 4);
        break;
      case Placement::BottomUp:
        s.placement = int((seed + uint64_t(index) * 3) % 16);
        s.pad = int64_t(k % 7);
        break;
    }
    return s;
  }

  test::CallSide side_;
};

::testing::AssertionResult samePlanes(const std::vector<Bytes>& got, const std::vector<Bytes>& want, const char* what) {
  // Whole planes are compared first; the byte scan runs only on a mismatch, to name the first
  // differing byte. got and want must have the same shape, as they do when both come from one
  // Planes.
  for (size_t i = 0; i < want.size(); ++i) {
    if (got[i] == want[i]) continue;
    for (int64_t r = 0; r < want[i].rows; ++r)
      for (int64_t c = 0; c < want[i].rowBytes; ++c)
        if (got[i].at(r, c) != want[i].at(r, c))
          return ::testing::AssertionFailure() << what << " plane " << i << " row " << r << " byte " << c << ": "
                                               << int(got[i].at(r, c)) << ", expected " << int(want[i].at(r, c));
  }
  return ::testing::AssertionSuccess();
}

const char* placementName(Placement p) {
  switch (p) {
    case Placement::Aligned: return "aligned";
    case Placement::Offset: return "offset";
    case Placement::FlushEnd: return "flush-end";
    case Placement::FlushStart: return "flush-start";
    case Placement::BottomUp: return "bottom-up";
  }
  return "?";
}

}  // namespace

Invoke bind(C2C2 f) {
  // f is copied into the closure, so the result does not depend on the parameter. Packed and
  // two-plane sides pass plain pointers, so nullArray and nullSteps have no effect on them.
  return [f](const CallArgs& a) { return f(a.src.ptr[0], a.src.step[0], a.dst.ptr[0], a.dst.step[0], a.roi); };
}

// Planar sides pass their arrays, or null where a case asks for it.
namespace {
// storage is a local of the calling closure, which keeps the returned pointer valid during the
// call. A null entry inside it is a different case from a null array.
const uint8_t* const* srcArray(const CallArgs& a, const uint8_t* const (&storage)[3]) {
  return a.src.nullArray ? nullptr : storage;
}
const int32_t* steps(const Side& s) { return s.nullSteps ? nullptr : s.step; }
uint8_t* const* dstArray(const CallArgs& a) { return a.dst.nullArray ? nullptr : a.dst.ptr; }
}  // namespace

Invoke bind(C2P3 f) {
  return [f](const CallArgs& a) { return f(a.src.ptr[0], a.src.step[0], dstArray(a), steps(a.dst), a.roi); };
}
Invoke bind(C2P2 f) {
  return [f](const CallArgs& a) {
    return f(a.src.ptr[0], a.src.step[0], a.dst.ptr[0], a.dst.step[0], a.dst.ptr[1], a.dst.step[1], a.roi);
  };
}
Invoke bind(P3C2 f) {
  return [f](const CallArgs& a) {
    const uint8_t* const src[3] = {a.src.ptr[0], a.src.ptr[1], a.src.ptr[2]};
    return f(srcArray(a, src), steps(a.src), a.dst.ptr[0], a.dst.step[0], a.roi);
  };
}
Invoke bind(P3P3 f) {
  return [f](const CallArgs& a) {
    const uint8_t* const src[3] = {a.src.ptr[0], a.src.ptr[1], a.src.ptr[2]};
    return f(srcArray(a, src), steps(a.src), dstArray(a), steps(a.dst), a.roi);
  };
}
Invoke bind(P3P2 f) {
  return [f](const CallArgs& a) {
    const uint8_t* const src[3] = {a.src.ptr[0], a.src.ptr[1], a.src.ptr[2]};
    return f(srcArray(a, src), steps(a.src), a.dst.ptr[0], a.dst.step[0], a.dst.ptr[1], a.dst.step[1], a.roi);
  };
}
Invoke bind(P2C2 f) {
  return [f](const CallArgs& a) {
    return f(a.src.ptr[0], a.src.step[0], a.src.ptr[1], a.src.step[1], a.dst.ptr[0], a.dst.step[0], a.roi);
  };
}
Invoke bind(P2P3 f) {
  return [f](const CallArgs& a) {
    return f(a.src.ptr[0], a.src.step[0], a.src.ptr[1], a.src.step[1], dstArray(a), steps(a.dst), a.roi);
  };
}

// The part of the region made of whole blocks of both sides, which is all the model converts. From
// 4:1:1 to 4:2:0, 7 x 5 becomes 4 x 4; between 4:2:2 layouts it becomes 6 x 5. An odd last row is
// dropped only when one side is 4:2:0.
RoiSize reducedRegion(const Export& e, RoiSize roi) {
  const int32_t bw = std::max(blockWidth(e.src.sampling), blockWidth(e.dst.sampling));
  const bool pairs = e.src.sampling == Sampling::S420 || e.dst.sampling == Sampling::S420;
  return {roi.width / bw * bw, pairs ? roi.height / 2 * 2 : roi.height};
}

::testing::AssertionResult convertsLikeTheModel(const Export& e, RoiSize roi, Placement placement, uint64_t seed,
                                                int32_t step) {
  const RoiSize r = reducedRegion(e, roi);
  // The source holds only the reduced region, the destination below the full one. A read past the
  // whole blocks leaves the source rows, and a write past them changes bytes that the model
  // expects untouched.
  Planes src(planeDims(e.src, r.width, r.height), placement, seed, step);
  Planes dst(planeDims(e.dst, roi.width, roi.height), placement, seed + 1, step);
  src.fillRandom(seed * 2 + 11);
  dst.fillRandom(seed * 3 + 5);
  const std::vector<Bytes> srcBefore = src.bytes();
  // Starts from the destination's random fill, so bytes that encode leaves alone must come back
  // unchanged.
  std::vector<Bytes> expected = dst.bytes();
  const Samples in = decode(e.src, srcBefore, r.width, r.height);
  const Samples out{in.y, resample(in.cb, e.src.sampling, e.dst.sampling, r.width, r.height),
                    resample(in.cr, e.src.sampling, e.dst.sampling, r.width, r.height)};
  encode(e.dst, out, expected);

  // The export gets the full roi, not r, and has to do the reduction itself.
  const StatusCode status = e.call(CallArgs{src.side(), dst.side(), roi});
  std::ostringstream where;
  where << e.name << " " << roi.width << "x" << roi.height << " " << placementName(placement)
        << (step ? " step " + std::to_string(step) : std::string()) << ": ";
  if (status != StatusOk) return ::testing::AssertionFailure() << where.str() << "status " << status;
  if (auto same = samePlanes(dst.bytes(), expected, "destination"); !same) return same << " (" << where.str() << ")";
  if (auto same = samePlanes(src.bytes(), srcBefore, "source"); !same) return same << " (" << where.str() << ")";
  if (auto ok = dst.intact(); !ok) return ok << " destination (" << where.str() << ")";
  if (auto ok = src.intact(); !ok) return ok << " source (" << where.str() << ")";
  return ::testing::AssertionSuccess();
}

void expectModelOverWidthsAndHeights(const Export& e) {
  static constexpr Placement kOthers[] = {Placement::Offset, Placement::FlushEnd, Placement::FlushStart,
                                          Placement::BottomUp};
  // Exports with a minimum of 0 also start at height 1 here; expectCheckOrder covers their zero
  // and negative heights.
  const int32_t minH = std::max(e.minHeight, 1);
  const int32_t heights = 6 - minH;  // minH .. 5
  uint64_t seed = 1;
  // Blocks are at most 64 pixels wide: every leftover of one and two blocks.
  for (int32_t w = e.minWidth; w <= 136; ++w) {
    // Heights cycle with the width instead of forming a full product. With minH = 1, width 7 runs
    // heights 3 and 4; with minH = 2 it runs 5 and 2.
    EXPECT_TRUE(convertsLikeTheModel(e, {w, minH + w % heights}, Placement::Aligned, seed++));
    EXPECT_TRUE(convertsLikeTheModel(e, {w, minH + (w + 1) % heights}, kOthers[w % 4], seed++));
  }
  for (int32_t w : {255, 256, 259, 1001}) {
    EXPECT_TRUE(convertsLikeTheModel(e, {w, 4}, Placement::Aligned, seed++));
    EXPECT_TRUE(convertsLikeTheModel(e, {w, 5}, kOthers[w % 4], seed++));
  }
}

void expectCheckOrder(const Export& e) {
  // 8 x 4 is whole blocks in every sampling, so each case is wrong only in what it changes.
  const RoiSize valid{8, 4};
  Planes src(planeDims(e.src, valid.width, valid.height), Placement::Offset, 3, 0);
  Planes dst(planeDims(e.dst, valid.width, valid.height), Placement::Offset, 4, 0);
  src.fillRandom(5);
  dst.fillRandom(6);
  // Not const: untouched captures it by reference, and it is taken again once the converting cases
  // have run.
  std::vector<Bytes> before = dst.bytes();
  auto untouched = [&] { return samePlanes(dst.bytes(), before, "destination"); };
  const CallArgs args{src.side(), dst.side(), valid};

  using Case = CheckCase<CallArgs>;
  std::vector<Case> cases;
  // Every pointer a side passes, alone and with a size that is also wrong.
  auto pointerCases = [&](const Layout& l, bool isSource) {
    auto side = [isSource](CallArgs& a) -> Side& { return isSource ? a.src : a.dst; };
    const std::string prefix = isSource ? "source " : "destination ";
    // With planesAfterSize the expected order is the source pointers and destination plane array,
    // then sizes below 1, then destination planes and step array, then the minimum sizes.
    const bool planesLate = !isSource && e.planesAfterSize;
    std::vector<std::pair<std::string, std::function<void(Side&)>>> breakers;
    if (l.form == Form::Planar) {
      breakers.push_back({"plane array", [](Side& s) { s.nullArray = true; }});
      for (int i = 0; i < 3; ++i) breakers.push_back({"plane " + std::to_string(i), [i](Side& s) { s.ptr[i] = nullptr; }});
      breakers.push_back({"step array", [](Side& s) { s.nullSteps = true; }});
    } else {
      const int n = l.form == Form::TwoPlane ? 2 : 1;
      for (int i = 0; i < n; ++i) breakers.push_back({"pointer " + std::to_string(i), [i](Side& s) { s.ptr[i] = nullptr; }});
    }
    for (auto& [what, brk] : breakers) {
      // The cases run after breakers and the locals of this lambda are gone, so brk and side are
      // captured by value.
      cases.push_back({prefix + what + " null", [=](CallArgs& a) { brk(side(a)); }, StatusNullPointer});
      // Only the plane-array pointer itself comes before the sizes where the
      // plane pointers are tested late.
      const bool late = planesLate && what != "plane array";
      cases.push_back({prefix + what + " null, zero size", [=](CallArgs& a) { brk(side(a)), a.roi = {0, 0}; },
                       late ? StatusBadSize : StatusNullPointer});
      // Where planes are tested late, minWidth - 1 hides the null only if it is below 1. With a
      // minimum of 2 the width is 1, passes the first size test, and the null is reported.
      cases.push_back({prefix + what + " null, width below the minimum",
                       [=](CallArgs& a) { brk(side(a)), a.roi.width = e.minWidth - 1; },
                       late && e.minWidth - 1 < 1 ? StatusBadSize : StatusNullPointer});
    }
  };
  pointerCases(e.src, true);
  pointerCases(e.dst, false);

  cases.push_back({"width one below the minimum", [&](CallArgs& a) { a.roi.width = e.minWidth - 1; }, StatusBadSize});
  cases.push_back({"zero width", [](CallArgs& a) { a.roi.width = 0; }, StatusBadSize});
  cases.push_back({"negative width", [](CallArgs& a) { a.roi.width = INT_MIN; }, StatusBadSize});
  if (e.minHeight > 0) {
    cases.push_back({"height one below the minimum", [&](CallArgs& a) { a.roi.height = e.minHeight - 1; }, StatusBadSize});
    cases.push_back({"negative height", [](CallArgs& a) { a.roi.height = -1; }, StatusBadSize});
    cases.push_back({"both sizes below the minimum", [&](CallArgs& a) { a.roi = {e.minWidth - 1, e.minHeight - 1}; },
                     StatusBadSize});
  }
  // A size of 1 passes the first size test but not the second, so a null destination plane is
  // reported ahead of it, and the size only when nothing is null.
  if (e.planesAfterSize) {
    cases.push_back({"width 1, plane 1 null", [](CallArgs& a) { a.roi.width = 1, a.dst.ptr[1] = nullptr; },
                     StatusNullPointer});
    cases.push_back({"width 0, plane 1 null", [](CallArgs& a) { a.roi.width = 0, a.dst.ptr[1] = nullptr; },
                     StatusBadSize});
    cases.push_back({"height 1, step array null", [](CallArgs& a) { a.roi.height = 1, a.dst.nullSteps = true; },
                     StatusNullPointer});
    cases.push_back({"width 1", [](CallArgs& a) { a.roi.width = 1; }, StatusBadSize});
    cases.push_back({"height 1", [](CallArgs& a) { a.roi.height = 1; }, StatusBadSize});
  }
  // The failing cases leave the destination as it was; the cases that
  // convert come last.
  cases.push_back({"minimum width", [&](CallArgs& a) { a.roi.width = e.minWidth; }, StatusOk});
  if (e.minHeight > 0)
    cases.push_back({"minimum height", [&](CallArgs& a) { a.roi.height = e.minHeight; }, StatusOk});
  cases.push_back({"valid", [](CallArgs&) {}, StatusOk});
  // Qualified, because the unqualified name would find this function before the shared helper.
  test::expectCheckOrder(args, [&](CallArgs& a) { return e.call(a); }, cases, untouched);

  // The converting cases have changed the destination, so the reference is refreshed before
  // checking that zero and negative heights write nothing.
  before = dst.bytes();
  if (e.minHeight == 0) {
    for (int32_t h : {0, -1, INT_MIN}) {
      SCOPED_TRACE(::testing::Message() << "height " << h);
      CallArgs a = args;
      a.roi.height = h;
      EXPECT_EQ(e.call(a), StatusOk);
      EXPECT_TRUE(untouched());
    }
  }
  EXPECT_TRUE(dst.intact());
  EXPECT_TRUE(src.intact());
}

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

// Drops the first four characters, so zoriYCbCr422_8u_P3C2R is listed as YCbCr422_8u_P3C2R.
// GoogleTest needs the results to be unique within a suite and made of letters, digits and
// underscores. A name shorter than four characters would make substr throw.
std::string exportName(const ::testing::TestParamInfo<Export>& info) { return info.param.name.substr(4); }

// Returns a copy, since each table is a temporary. An unknown name records a failure and still
// returns a default Export, because ADD_FAILURE does not stop the test.
Export findExport(const std::string& name) {
  for (auto table : {repack422Exports, from422Exports, from420Exports, from411Exports})
    for (Export& e : table())
      if (e.name == name) return e;
  ADD_FAILURE() << "no export " << name;
  return {};
}

struct Image::Impl {
  Layout layout;
  RoiSize roi;
  Planes planes;
};

// One seed drives both the placement and the contents of the planes.
Image::Image(const Layout& layout, RoiSize roi, uint64_t seed)
    : impl_(new Impl{layout, roi, Planes(planeDims(layout, roi.width, roi.height), Placement::Offset, seed, 0)}) {
  impl_->planes.fillRandom(seed);
}
Image::~Image() { delete impl_; }
// Leaves other with a null impl_. Destroying it is still valid, as delete accepts null, but side
// and contents must not be called on it. Pointers from an earlier side stay valid, because the
// Impl itself does not move.
Image::Image(Image&& other) noexcept : impl_(other.impl_) { other.impl_ = nullptr; }
Side Image::side() { return impl_->planes.side(); }
std::vector<std::vector<uint8_t>> Image::contents() const {
  std::vector<std::vector<uint8_t>> out;
  // bytes returns fresh copies that live until the loop ends, so moving their data out leaves the
  // image unchanged.
  for (Bytes& b : impl_->planes.bytes()) out.push_back(std::move(b.data));
  return out;
}

}  // namespace zorcc::test::layout
