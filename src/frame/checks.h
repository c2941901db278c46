// Argument checks shared by every export. An entry runs its checks in its
// own order with these predicates and returns the first failing check's
// status; nothing here touches a pixel.
#pragma once

#include <cstdint>

#include "zorcc.h"

namespace zorcc {

// Any of the pointers is null.
template <typename... P>
constexpr bool anyNull(const P*... p) {
  return ((p == nullptr) || ...);
}

// A planar side sharing one step: the plane array itself or any of its
// first `planes` entries is null.
template <typename T>
constexpr bool planesNull(T* const* plane, int planes) {
  if (plane == nullptr) return true;
  for (int i = 0; i < planes; ++i)
    if (plane[i] == nullptr) return true;
  return false;
}

// A planar side passing one step per plane: its planes as above, or its
// step array is null.
template <typename T, typename Step>
constexpr bool planeSetNull(T* const* plane, int planes, const Step* stepArray) {
  return planesNull(plane, planes) || stepArray == nullptr;
}

// The region is narrower or lower than a family's minimum.
constexpr bool sizeBelow(RoiSize roi, int32_t minWidth, int32_t minHeight) {
  return roi.width < minWidth || roi.height < minHeight;
}
constexpr bool sizeBelow(RoiSize roi, int32_t minSize = 1) { return sizeBelow(roi, minSize, minSize); }
constexpr bool sizeBelow(RoiSizeL roi, int64_t minWidth, int64_t minHeight) {
  return roi.width < minWidth || roi.height < minHeight;
}
constexpr bool sizeBelow(RoiSizeL roi, int64_t minSize = 1) { return sizeBelow(roi, minSize, minSize); }
// For families that test the width on its own.
constexpr bool widthBelow(RoiSize roi, int32_t minWidth) { return roi.width < minWidth; }

// Where a family tests the pointers of its plane sets: with the image
// pointers, before the size, or after the size.
enum class PlaneCheck : uint8_t { BeforeSize, AfterSize };

// The null and size checks of a call in one of the two orders: the image
// pointers first, then the plane-set pointers before or after the size.
// Every argument is evaluated (none dereferences a null pointer); the first
// failing check gives the status, StatusOk when none fails.
constexpr StatusCode nullAndSizeStatus(bool imagesNull, bool planeSetIsNull, bool sizeIsBelow, PlaneCheck planes) {
  if (imagesNull) return StatusNullPointer;
  if (planes == PlaneCheck::BeforeSize && planeSetIsNull) return StatusNullPointer;
  if (sizeIsBelow) return StatusBadSize;
  if (planeSetIsNull) return StatusNullPointer;
  return StatusOk;
}

}  // namespace zorcc
