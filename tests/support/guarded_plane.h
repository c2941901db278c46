// Image planes for tests, surrounded by memory that proves a call stays
// inside its region: an inaccessible page before and after the plane, canary
// bands between those pages and the plane, and a canary pad between each
// row's end and the next row's start. intact() checks every canary byte.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorcc::test {

// Where the region sits against the inaccessible pages.
enum class Flush {
  None,   // canary bands on both sides; the first byte at `placement` from a 16-byte boundary
  Start,  // the first byte of the region is the first byte after the front page
  End,    // the last byte of the region is the last byte before the back page
};

struct PlaneShape {
  int64_t rowBytes = 0;  // bytes of the region in one row
  int64_t rows = 1;
  int64_t pad = 0;       // canary bytes between a row's end and the next row's start
  int placement = 0;     // 0..15, used with Flush::None
  Flush flush = Flush::None;
};

class GuardedPlane {
 public:
  explicit GuardedPlane(const PlaneShape& shape);
  GuardedPlane(int64_t rowBytes, int64_t rows, int64_t pad = 0, int placement = 0,
               Flush flush = Flush::None)
      : GuardedPlane(PlaneShape{rowBytes, rows, pad, placement, flush}) {}
  ~GuardedPlane();
  GuardedPlane(const GuardedPlane&) = delete;
  GuardedPlane& operator=(const GuardedPlane&) = delete;
  GuardedPlane(GuardedPlane&& other) noexcept;
  GuardedPlane& operator=(GuardedPlane&&) = delete;

  uint8_t* data() { return first_; }
  const uint8_t* data() const { return first_; }
  template <typename T>
  T* as() {
    return reinterpret_cast<T*>(first_);
  }
  int64_t step() const { return shape_.rowBytes + shape_.pad; }
  int32_t step32() const { return int32_t(step()); }
  int64_t rowBytes() const { return shape_.rowBytes; }
  int64_t rows() const { return shape_.rows; }
  uint8_t* row(int64_t r) { return first_ + r * step(); }
  const uint8_t* row(int64_t r) const { return first_ + r * step(); }

  // Region bytes, row after row (pads excluded).
  std::vector<uint8_t> contents() const;
  void setContents(const std::vector<uint8_t>& bytes);
  void fillRandom(uint64_t seed);
  void fill(uint8_t value);

  // Every canary byte (bands and row pads) still holds its pattern.
  ::testing::AssertionResult intact() const;

 private:
  static uint8_t canary(size_t pos) { return uint8_t((pos * 167u + 0x5Bu) ^ 0xA5u); }
  void release();

  PlaneShape shape_;
  uint8_t* base_ = nullptr;   // start of the whole mapping (front guard page)
  size_t mapped_ = 0;
  size_t page_ = 0;
  uint8_t* lo_ = nullptr;     // first accessible byte
  uint8_t* hi_ = nullptr;     // one past the last accessible byte
  uint8_t* first_ = nullptr;  // first byte of the region
};

}  // namespace zorcc::test
