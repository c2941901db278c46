/*
 * Places an image plane in its own page mapping between two inaccessible pages, with a known byte
 * pattern around the rows and in the row padding. An access that reaches a guard page faults at
 * once, while a stray write that stays in the accessible pages changes the pattern and is found
 * later by intact(). The constructor lays this out, and the content functions touch row bytes
 * only, so the pattern survives them.
 */
#include "support/guarded_plane.h"

#include <cstring>
#include <stdexcept>

#include "support/random.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zorcc::test {
namespace {

size_t pageSize() {
#if defined(_WIN32)
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  return size_t(sysconf(_SC_PAGESIZE));
#endif
}

uint8_t* mapPages(size_t bytes) {
#if defined(_WIN32)
  void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!p) throw std::runtime_error("VirtualAlloc failed");
#else
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
#endif
  return static_cast<uint8_t*>(p);
}

void protectPage(uint8_t* p, size_t bytes) {
#if defined(_WIN32)
  DWORD old;
  if (!VirtualProtect(p, bytes, PAGE_NOACCESS, &old)) throw std::runtime_error("VirtualProtect failed");
#else
  if (mprotect(p, bytes, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
#endif
}

void unmapPages(uint8_t* p, size_t bytes) {
#if defined(_WIN32)
  (void)bytes;
  // MEM_RELEASE frees the whole reservation and requires a size of zero.
  VirtualFree(p, 0, MEM_RELEASE);
#else
  munmap(p, bytes);
#endif
}

constexpr size_t kBand = 64;

}  // namespace

GuardedPlane::GuardedPlane(const PlaneShape& shape) : shape_(shape) {
  if (shape.rowBytes < 0 || shape.rows < 0 || shape.pad < 0 || shape.placement < 0 ||
      shape.placement > 15)
    throw std::invalid_argument("bad plane shape");
  page_ = pageSize();
  // The last row carries no padding, so that a flush end puts its final byte right against the
  // guard page. With 10 row bytes, step 16 and 3 rows the span is 2 * 16 + 10 = 42.
  const size_t span =
      shape.rows == 0 ? 0 : size_t((shape.rows - 1) * step() + shape.rowBytes);
  // The extra 16 bytes leave room for a placement of up to 15 without eating into the back band.
  const size_t front = shape.flush == Flush::Start ? 0 : kBand + 16;
  const size_t back = shape.flush == Flush::End ? 0 : kBand;
  // Rounds up to whole pages: 80 + 42 + 64 = 186 bytes take one 4096-byte page. At most one side
  // is flush, so a band always remains and even an empty plane gets a page.
  const size_t inner = (front + span + back + page_ - 1) / page_ * page_;
  mapped_ = inner + 2 * page_;
  base_ = mapPages(mapped_);
  protectPage(base_, page_);
  protectPage(base_ + page_ + inner, page_);
  lo_ = base_ + page_;
  hi_ = lo_ + inner;
  switch (shape.flush) {
    case Flush::Start: first_ = lo_; break;
    // A flush plane ignores the placement, since its start follows from the page edge and the
    // span.
    case Flush::End: first_ = hi_ - span; break;
    case Flush::None: first_ = lo_ + kBand + size_t(shape.placement); break;
  }
  // The pattern goes over everything first; fill(0) then clears just the row bytes and leaves it
  // in the bands and padding.
  for (uint8_t* p = lo_; p < hi_; ++p) *p = canary(size_t(p - lo_));
  fill(0);
}

GuardedPlane::GuardedPlane(GuardedPlane&& other) noexcept
    : shape_(other.shape_), base_(other.base_), mapped_(other.mapped_), page_(other.page_),
      lo_(other.lo_), hi_(other.hi_), first_(other.first_) {
  // The mapping itself does not move, so row pointers stay valid; clearing the source's base keeps
  // its destructor from unmapping it.
  other.base_ = nullptr;
}

GuardedPlane::~GuardedPlane() { release(); }

void GuardedPlane::release() {
  if (base_) unmapPages(base_, mapped_);
  base_ = nullptr;
}

std::vector<uint8_t> GuardedPlane::contents() const {
  std::vector<uint8_t> out(size_t(shape_.rowBytes * shape_.rows));
  for (int64_t r = 0; r < shape_.rows; ++r)
    if (shape_.rowBytes > 0) std::memcpy(out.data() + r * shape_.rowBytes, row(r), size_t(shape_.rowBytes));
  return out;
}

void GuardedPlane::setContents(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != size_t(shape_.rowBytes * shape_.rows)) throw std::invalid_argument("size");
  for (int64_t r = 0; r < shape_.rows; ++r)
    if (shape_.rowBytes > 0) std::memcpy(row(r), bytes.data() + r * shape_.rowBytes, size_t(shape_.rowBytes));
}

void GuardedPlane::fillRandom(uint64_t seed) {
  Rng rng(seed);
  for (int64_t r = 0; r < shape_.rows; ++r)
    for (int64_t i = 0; i < shape_.rowBytes; ++i) row(r)[i] = rng.byte();
}

void GuardedPlane::fill(uint8_t value) {
  for (int64_t r = 0; r < shape_.rows; ++r)
    if (shape_.rowBytes > 0) std::memset(row(r), value, size_t(shape_.rowBytes));
}

::testing::AssertionResult GuardedPlane::intact() const {
  auto inRegion = [&](const uint8_t* p) {
    // Rejecting empty planes here also keeps a zero step out of the division below. With step 16
    // and 10 row bytes, offset 20 is byte 4 of row 1, while offset 12 is padding.
    if (p < first_ || shape_.rows == 0 || shape_.rowBytes == 0) return false;
    const int64_t off = p - first_;
    const int64_t r = off / step();
    return r < shape_.rows && off - r * step() < shape_.rowBytes;
  };
  for (const uint8_t* p = lo_; p < hi_; ++p) {
    if (inRegion(p)) continue;
    const size_t pos = size_t(p - lo_);
    if (*p != canary(pos)) {
      const int64_t off = p - first_;
      return ::testing::AssertionFailure()
             << "byte at offset " << off << " from the region start (row step " << step()
             << ", row bytes " << shape_.rowBytes << ", rows " << shape_.rows
             << ") was written: " << int(*p) << " instead of " << int(canary(pos));
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zorcc::test
