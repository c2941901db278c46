// The AHD frame: the thirty scratch rows and their rings, the pass order of
// the four stages, and the CFA kind of each source row. One frame serves the
// region kernels of both depths and all four phases and the block pass; a
// source policy says how the green step reaches the samples.
//
// Scratch rows (k x pitch elements from the start):
//   0, 2, 4, 6, 8        Gv, green slot g in row 2g
//   1, 3, 5, 7, 9        Gh, green slot g in row 2g + 1
//   10 + 5c .. 13 + 5c   Rv, Rh, Bv, Bh of colour slot c
//   14 + 5c              homogeneity differences of slot c
// Source row r has green slot (r - y0 + 3) mod 5, colour slot
// (r - y0 + 2) mod 4 and homogeneity slot (r - y0 + 3) mod 4. Candidate rows
// use columns 0 .. w + 5, difference rows 0 .. w + 1: nothing beyond them
// is touched.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "bayer/ahd/stages.h"
#include "bayer/demosaic_common.h"

namespace zorcc::ahd {

// Calls f.template operator()<RowRed, GreenEven>() for the kind of a row
// whose first column has layout p (AhdPhase 0 RGGB, 1 GBRG, 2 BGGR,
// 3 GRBG): a row of red and green sites or of green and blue ones, and
// whether scratch column 0 (three columns left of the first, so of the
// other colour than it) is a green site.
template <typename F>
inline void withRowKind(uint32_t p, F&& f) {
  switch (p) {
    case 0: f.template operator()<true, true>(); break;
    case 1: f.template operator()<false, false>(); break;
    case 2: f.template operator()<false, true>(); break;
    default: f.template operator()<true, false>(); break;
  }
}

template <typename T>
struct ScratchRows {
  T* base;
  int64_t pitch;  // elements

  T* row(int32_t k) const { return base + int64_t(k) * pitch; }
  T* greenV(int32_t g) const { return row(2 * g); }
  T* greenH(int32_t g) const { return row(2 * g + 1); }
  T* redV(int32_t c) const { return row(10 + 5 * c); }
  T* redH(int32_t c) const { return row(11 + 5 * c); }
  T* blueV(int32_t c) const { return row(12 + 5 * c); }
  T* blueH(int32_t c) const { return row(13 + 5 * c); }
  typename Depth<T>::Difference* difference(int32_t c) const {
    return reinterpret_cast<typename Depth<T>::Difference*>(row(14 + 5 * c));
  }
};

// Source is the green step's access to the samples:
//   source.template green<T, GreenEven>(r, x, n, gh, rawH, gv, rawV)
// fills scratch columns 0 .. n-1 (image columns x .. x + n - 1) of row r's
// H and V greens and their raw copies.
template <typename T, uint32_t Phase, typename Source>
class Frame {
 public:
  using Difference = typename Depth<T>::Difference;

  Frame(const Source& source, int32_t x0, int32_t y0, int32_t w, int32_t h, uint8_t* dst, int64_t dstStep,
        ScratchRows<T> scratch)
      : source_(source), x0_(x0), y0_(y0), w_(w), h_(h), dst_(dst), dstStep_(dstStep), s_(scratch) {}

  // The priming rows, then the output rows in pairs (the last of an odd
  // height alone); for each output row o the green step of o + 3, the
  // red/blue step of o + 2, the homogeneity step of o + 1 and the output
  // step of o.
  void run() {
    for (int32_t o = y0_ - 6; o < y0_; ++o) rowSteps(o);
    int32_t o = y0_;
    for (; o + 1 < y0_ + h_; o += 2) {
      rowSteps(o);
      rowSteps(o + 1);
    }
    if (o < y0_ + h_) rowSteps(o);
  }

 private:
  int32_t greenSlot(int32_t r) const { return (r - y0_ + 3) % 5; }
  int32_t colourSlot(int32_t r) const { return (r - y0_ + 6) % 4; }
  int32_t differenceSlot(int32_t r) const { return (r - y0_ + 3) % 4; }
  // Phase is the layout at (x0, y0); the rows alternate between it and the
  // layout one row down.
  static uint32_t rowPhase(int32_t r, int32_t y0) { return ((r - y0) & 1) ? bayer::ahdPhaseDown(Phase) : Phase; }
  uint32_t rowPhase(int32_t r) const { return rowPhase(r, y0_); }

  CandidateRows<T> candidateH(int32_t r) const {
    return {s_.redH(colourSlot(r)), s_.greenH(greenSlot(r)), s_.blueH(colourSlot(r))};
  }
  CandidateRows<T> candidateV(int32_t r) const {
    return {s_.redV(colourSlot(r)), s_.greenV(greenSlot(r)), s_.blueV(colourSlot(r))};
  }

  void rowSteps(int32_t o) {
    if (o + 3 >= y0_ - 3) greenRow(o + 3);
    if (o + 2 >= y0_ - 2) colourRow(o + 2);
    if (o + 1 >= y0_ - 1) homogeneityRow(o + 1);
    if (o >= y0_) outputRow(o);
  }

  void greenRow(int32_t r) {
    withRowKind(rowPhase(r), [&]<bool RowRed, bool GreenEven>() {
      const int32_t c = colourSlot(r);
      const int32_t g = greenSlot(r);
      source_.template green<T, GreenEven>(r, x0_ - 3, w_ + 6, s_.greenH(g), RowRed ? s_.redH(c) : s_.blueH(c),
                                           s_.greenV(g), RowRed ? s_.redV(c) : s_.blueV(c));
    });
  }

  void colourRow(int32_t r) {
    withRowKind(rowPhase(r), [&]<bool RowRed, bool GreenEven>() {
      const int32_t last = w_ + 4;
      for (const bool horizontal : {true, false}) {
        const CandidateRows<T> up = horizontal ? candidateH(r - 1) : candidateV(r - 1);
        const CandidateRows<T> mid = horizontal ? candidateH(r) : candidateV(r);
        const CandidateRows<T> down = horizontal ? candidateH(r + 1) : candidateV(r + 1);
        if constexpr (RowRed) {
          colourStep<T, GreenEven>(mid.r, mid.b, up.b, down.b, mid.g, up.g, down.g, 1, last);
        } else {
          colourStep<T, GreenEven>(mid.b, mid.r, up.r, down.r, mid.g, up.g, down.g, 1, last);
        }
      }
    });
  }

  void homogeneityRow(int32_t r) {
    const CandidateRows<T> h[3] = {candidateH(r - 1), candidateH(r), candidateH(r + 1)};
    const CandidateRows<T> v[3] = {candidateV(r - 1), candidateV(r), candidateV(r + 1)};
    homogeneityStep<T>(h, v, s_.difference(differenceSlot(r)), 0, w_ + 1);
  }

  void outputRow(int32_t o) {
    const Difference* const d[3] = {s_.difference(differenceSlot(o - 1)), s_.difference(differenceSlot(o)),
                                    s_.difference(differenceSlot(o + 1))};
    outputStep<T>(d, candidateH(o), candidateV(o), dst_ + int64_t(o - y0_) * dstStep_, w_);
  }

  const Source& source_;
  int32_t x0_, y0_, w_, h_;
  uint8_t* dst_;
  int64_t dstStep_;
  ScratchRows<T> s_;
};

}  // namespace zorcc::ahd
