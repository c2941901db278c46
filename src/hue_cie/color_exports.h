// The two entry shapes of the hue and CIE exports:
//
//   colorModelExport   the three- and four-channel exports of the color-model
//                      row loop: pSrc, then pDst null (StatusNullPointer);
//                      width, then height below 1 (StatusBadSize); steps not
//                      checked, counted in whole samples; every row by the
//                      form's pixel-order row kernel
//   layoutExport       the 8-bit layout families with their own row loops:
//                      every pointer and plane pointer null
//                      (StatusNullPointer); the steps below 1 (StatusBadStep)
//                      and the size (StatusBadSize) in the order given; rows
//                      in passes of Pass, each converted in groups of 4 and a
//                      tail
//
// A layout export names its sides by their types (a pixel-order row or a set
// of planes sharing the side's step) and takes the arguments those imply.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "frame/color_row_driver.h"
#include "frame/rows.h"
#include "hue_cie/color_sides.h"
#include "zorcc.h"

namespace zorcc::hue {

template <typename Form, int Group3, int Group4, typename T>
StatusCode colorModelExport(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, RoiSize roi, int channels) {
  if (anyNull(pSrc, pDst)) return StatusNullPointer;
  if (sizeBelow(roi)) return StatusBadSize;
  colorRowDriver(pSrc, elementStep<T>(srcStep), pDst, elementStep<T>(dstStep), roi, channels,
                 pixelOrderRow<Form, Group3, Group4, T>);
  return StatusOk;
}

// How a layout export takes one side: its argument, its null test and its
// row r (pointers advanced by r * step bytes, every plane of a planar side).
template <typename Side>
struct LayoutSide;
template <typename T, int Ch, bool R, Fourth F>
struct LayoutSide<PixelSource<T, Ch, R, F>> {
  using Arg = const T*;
  static bool isNull(Arg p) { return p == nullptr; }
  static PixelSource<T, Ch, R, F> row(Arg p, int32_t step, int64_t r) { return {rowAt(p, step, r)}; }
};
template <typename T, int Ch, bool R, Fourth F>
struct LayoutSide<PixelDestination<T, Ch, R, F>> {
  using Arg = T*;
  static bool isNull(Arg p) { return p == nullptr; }
  static PixelDestination<T, Ch, R, F> row(Arg p, int32_t step, int64_t r) { return {rowAt(p, step, r)}; }
};
template <typename T, int P, bool R>
struct LayoutSide<PlaneSource<T, P, R>> {
  using Arg = const T* const*;
  static bool isNull(Arg p) { return planesNull(p, P); }
  static PlaneSource<T, P, R> row(Arg p, int32_t step, int64_t r) {
    std::array<const T*, P> rows{};
    for (size_t i = 0; i < size_t(P); ++i) rows[i] = rowAt(p[i], step, r);
    return {rows};
  }
};
template <typename T, int P, bool R>
struct LayoutSide<PlaneDestination<T, P, R>> {
  using Arg = T* const*;
  static bool isNull(Arg p) { return planesNull(p, P); }
  static PlaneDestination<T, P, R> row(Arg p, int32_t step, int64_t r) {
    std::array<T*, P> rows{};
    for (size_t i = 0; i < size_t(P); ++i) rows[i] = rowAt(p[i], step, r);
    return {rows};
  }
};

enum class LayoutChecks : uint8_t { StepsThenSize, SizeThenSteps };

template <typename Form, int Pass, typename Src, typename Dst, LayoutChecks Order = LayoutChecks::StepsThenSize>
StatusCode layoutExport(typename LayoutSide<Src>::Arg pSrc, int32_t srcStep, typename LayoutSide<Dst>::Arg pDst,
                        int32_t dstStep, RoiSize roi) {
  if (LayoutSide<Src>::isNull(pSrc) || LayoutSide<Dst>::isNull(pDst)) return StatusNullPointer;
  if (Order == LayoutChecks::SizeThenSteps && sizeBelow(roi)) return StatusBadSize;
  if (srcStep < 1 || dstStep < 1) return StatusBadStep;
  if (sizeBelow(roi)) return StatusBadSize;
  rowPasses<Pass>(roi.height, [&](int64_t r) {
    convertRow<Form, 4>(LayoutSide<Src>::row(pSrc, srcStep, r), LayoutSide<Dst>::row(pDst, dstStep, r), roi.width);
  });
  return StatusOk;
}

}  // namespace zorcc::hue
