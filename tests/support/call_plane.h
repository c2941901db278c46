// One plane of a call's side: a guarded plane with a placement, row pad and
// page flush, bound to the call top-down or bottom-up (the last row first,
// with a negative step), with its contents in the row order the call sees
// and typed access to its samples.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/guarded_plane.h"
#include "support/random.h"

namespace zorcc::test {

// How the planes of one call are laid out.
enum class Arrangement : uint8_t {
  Random,   // placement, pad and flush drawn per plane, sometimes bottom-up
  Aligned,  // every row start on a 16-byte boundary
  Packed,   // the given placement for every plane, no pad
};

class CallPlane {
 public:
  CallPlane(int64_t rowBytes, int64_t rows, const PlaneShape& shape, bool bottomUp)
      : mem_(PlaneShape{rowBytes, rows, shape.pad, shape.placement, shape.flush}), bottomUp_(bottomUp) {}

  // The pointer and step a call receives.
  uint8_t* ptr() { return bottomUp_ && mem_.rows() > 0 ? mem_.row(mem_.rows() - 1) : mem_.data(); }
  template <typename T>
  T* ptrAs() {
    return reinterpret_cast<T*>(ptr());
  }
  int32_t step() const { return bottomUp_ ? -mem_.step32() : mem_.step32(); }
  bool bottomUp() const { return bottomUp_; }
  int64_t rowBytes() const { return mem_.rowBytes(); }
  int64_t rowCount() const { return mem_.rows(); }
  GuardedPlane& memory() { return mem_; }

  // Row r as the call sees it (row 0 is the one ptr() addresses).
  uint8_t* callRow(int64_t r) { return mem_.row(bottomUp_ ? mem_.rows() - 1 - r : r); }
  const uint8_t* callRow(int64_t r) const { return mem_.row(bottomUp_ ? mem_.rows() - 1 - r : r); }

  // Sample i of call row r, as T (read and written through memcpy, so any
  // placement is fine).
  template <typename T>
  T get(int64_t r, int64_t i) const {
    T v;
    std::memcpy(&v, callRow(r) + i * int64_t(sizeof(T)), sizeof(T));
    return v;
  }
  template <typename T>
  void set(int64_t r, int64_t i, T v) {
    std::memcpy(callRow(r) + i * int64_t(sizeof(T)), &v, sizeof(T));
  }

  // Region bytes in the order of the rows the call sees.
  std::vector<uint8_t> rows() const { return flip(mem_.contents()); }
  void setRows(const std::vector<uint8_t>& bytes) { mem_.setContents(flip(bytes)); }

  ::testing::AssertionResult intact() const { return mem_.intact(); }

  std::string describe() const {
    std::ostringstream s;
    s << mem_.rowBytes() << "x" << mem_.rows() << " step " << step() << " at "
      << (reinterpret_cast<uintptr_t>(mem_.data()) & 15);
    return s.str();
  }

 private:
  std::vector<uint8_t> flip(std::vector<uint8_t> bytes) const {
    if (!bottomUp_ || mem_.rows() < 2) return bytes;
    const size_t w = size_t(mem_.rowBytes());
    for (size_t top = 0, bottom = size_t(mem_.rows() - 1); top < bottom; ++top, --bottom)
      std::swap_ranges(bytes.begin() + std::ptrdiff_t(top * w), bytes.begin() + std::ptrdiff_t(top * w + w),
                       bytes.begin() + std::ptrdiff_t(bottom * w));
    return bytes;
  }

  GuardedPlane mem_;
  bool bottomUp_ = false;
};

// A plane of rowBytes x rows laid out as `arrangement` says, its shape drawn
// from rng where the arrangement is random.
inline CallPlane makeCallPlane(int64_t rowBytes, int64_t rows, Arrangement arrangement, Rng& rng,
                               int placement = 0) {
  PlaneShape shape;
  bool bottomUp = false;
  switch (arrangement) {
    case Arrangement::Random: {
      shape.placement = int(rng.below(16));
      shape.pad = rng.below(3) == 0 ? 0 : int64_t(rng.below(40));
      const uint32_t f = rng.below(4);
      shape.flush = f == 1 ? Flush::Start : f == 2 ? Flush::End : Flush::None;
      bottomUp = rng.below(4) == 0;
      break;
    }
    case Arrangement::Aligned:
      shape.placement = 0;
      shape.pad = (16 - rowBytes % 16) % 16 + 16 * int64_t(rng.below(2));
      if (rowBytes + shape.pad == 0) shape.pad = 16;
      break;
    case Arrangement::Packed:
      shape.placement = placement;
      break;
  }
  return CallPlane(rowBytes, rows, shape, bottomUp);
}

// Image bytes that often hit the values deciding saturation and rounding.
inline std::vector<uint8_t> imageBytes(size_t n, Rng& rng) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = rng.below(4) == 0 ? rng.extremeByte() : rng.byte();
  return v;
}

// The planes of one side of a call.
struct CallSide {
  std::vector<CallPlane> planes;

  CallPlane& operator[](size_t i) { return planes[i]; }
  const CallPlane& operator[](size_t i) const { return planes[i]; }
  size_t size() const { return planes.size(); }

  std::vector<std::vector<uint8_t>> contents() const {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& p : planes) out.push_back(p.rows());
    return out;
  }
  ::testing::AssertionResult intact() const {
    for (size_t i = 0; i < planes.size(); ++i)
      if (auto r = planes[i].intact(); !r) return r << " (plane " << i << ")";
    return ::testing::AssertionSuccess();
  }
};

}  // namespace zorcc::test
