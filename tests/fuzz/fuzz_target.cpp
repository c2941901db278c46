// libFuzzer target over every export of the table: an input becomes one
// export and its arguments (sizes zero, negative or huge; steps negative,
// zero or too small; null pointers, plane entries and step arrays; every
// parameter), with each plane in memory sized exactly as the arguments
// describe, flush against an inaccessible page, the bytes between its rows
// poisoned. It fails on a crash, on a read or write outside that memory, on a
// write to a source, on a status the header does not list, on a null pointer
// accepted, and on a destination byte changed by a call that failed or
// between the rows of one that succeeded.
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "support/random.h"

namespace zorcc::fuzz {
namespace {

using namespace identity;

constexpr StatusCode kStatuses[] = {
#include "identity_statuses.inc"
};

constexpr int64_t kMaxPlaneBytes = int64_t(8) << 20;
constexpr int64_t kMaxCallBytes = int64_t(24) << 20;

// The call being made, for the report of any failure (also from the
// sanitizers' death callback).
char gCall[4096];

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "\n==== %s\n==== call: %s\n", what, gCall);
  std::abort();
}

size_t pageSize() {
  static const size_t page = size_t(sysconf(_SC_PAGESIZE));
  return page;
}

// `length` accessible bytes between two inaccessible pages, flush against the
// front or the back one; the rest of the accessible pages is poisoned.
class Guarded {
 public:
  Guarded() = default;
  Guarded(size_t length, bool flushFront) : length_(length) {
    const size_t page = pageSize();
    const size_t inner = (length + page - 1) / page * page;
    mapped_ = inner + 2 * page;
    void* m = mmap(nullptr, mapped_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) fail("mmap failed");
    base_ = static_cast<uint8_t*>(m);
    inner_ = base_ + page;
    innerLength_ = inner;
    if (inner && mprotect(inner_, inner, PROT_READ | PROT_WRITE) != 0) fail("mprotect failed");
    data_ = flushFront ? inner_ : inner_ + inner - length;
    if (length == 0) data_ = inner_;  // the first byte of the back page
    ASAN_POISON_MEMORY_REGION(inner_, size_t(data_ - inner_));
    ASAN_POISON_MEMORY_REGION(data_ + length, size_t(inner_ + inner - (data_ + length)));
  }
  Guarded(Guarded&& o) noexcept { *this = std::move(o); }
  Guarded& operator=(Guarded&& o) noexcept {
    std::swap(base_, o.base_);
    std::swap(mapped_, o.mapped_);
    std::swap(inner_, o.inner_);
    std::swap(innerLength_, o.innerLength_);
    std::swap(data_, o.data_);
    std::swap(length_, o.length_);
    return *this;
  }
  ~Guarded() {
    if (!base_) return;
    ASAN_UNPOISON_MEMORY_REGION(inner_, innerLength_);
    munmap(base_, mapped_);
  }
  uint8_t* data() const { return data_; }
  size_t length() const { return length_; }
  void readOnly() {
    if (innerLength_ && mprotect(inner_, innerLength_, PROT_READ) != 0) fail("mprotect failed");
  }

 private:
  uint8_t* base_ = nullptr;
  size_t mapped_ = 0;
  uint8_t* inner_ = nullptr;
  size_t innerLength_ = 0;
  uint8_t* data_ = nullptr;
  size_t length_ = 0;
};

int64_t wrap32(int64_t v) { return int64_t(int32_t(uint32_t(uint64_t(v)))); }

int64_t decodeSize(const SizeChoice& c, bool wide) {
  static constexpr int64_t kSpecial[] = {0,       -1,      -2,          1,          2,
                                         3,       4,       5,           8,          16,
                                         64,      65536,   int64_t(1) << 20, int64_t(1) << 30, INT32_MAX,
                                         INT32_MIN, INT32_MAX - 1};
  static constexpr int64_t kSpecialWide[] = {int64_t(1) << 31, (int64_t(1) << 32) + 1, -(int64_t(1) << 40),
                                             INT64_MAX, INT64_MIN};
  switch (c.kind % 4) {
    case 0: return int64_t(c.value % 72);
    case 1: return 72 + int64_t(c.value % 200);
    case 2: {
      const size_t n = std::size(kSpecial) + (wide ? std::size(kSpecialWide) : 0);
      const size_t i = size_t(c.value % n);
      return i < std::size(kSpecial) ? kSpecial[i] : kSpecialWide[i - std::size(kSpecial)];
    }
    default: return wide ? int64_t(c.value) : wrap32(int64_t(c.value));
  }
}

// A step in the side's units from the row's length in those units.
int64_t decodeStep(const StepChoice& c, int64_t row, bool wide) {
  const int64_t v = c.value;
  int64_t s = 0;
  switch (c.kind % 8) {
    case 0: s = row; break;
    case 1: s = row + v % 64; break;
    case 2: s = 0; break;
    case 3: s = -(row + v % 64); break;
    case 4: s = row - 1 - v % 16; break;
    case 5: s = wrap32(v); break;
    case 6: {
      const int64_t special[] = {INT32_MIN, INT32_MAX, -1, 1, -row, 2 * row, int64_t(1) << 33, -(int64_t(1) << 40)};
      s = special[size_t(v) % (wide ? 8 : 6)];
      break;
    }
    default: {
      const int64_t m = int64_t(16) << (v % 3);
      s = (row + m - 1) / m * m;
      break;
    }
  }
  return wide ? s : wrap32(s);
}

// Fills `n` bytes with samples of type `s` by the contents kind: a block of
// 509 samples (a prime count: rows of any step see it shifted), repeated.
void fillSamples(uint8_t* p, size_t n, Sample s, uint8_t kind, uint64_t seed) {
  test::Rng rng(seed);
  switch (kind % 4) {
    case 2: std::memset(p, 0, n); return;
    case 3: std::memset(p, 0xFF, n); return;
    default: break;
  }
  const size_t sb = size_t(sampleBytes(s));
  uint8_t block[509 * 8];
  const size_t length = 509 * sb;
  if (kind % 4 == 0) {
    for (size_t i = 0; i < length; ++i) block[i] = uint8_t(rng.next() >> 56);
  } else {
    static const float kF[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-40f, 3e38f, -3e38f, 255.0f, 65535.0f,
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
    static const double kD[] = {0.0, -0.0, 1.0, -1.0, 0.5, 1e-310, 1e308, -1e308, 255.0, 65535.0,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    static const uint8_t kEdge[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (size_t i = 0; i < length; i += sb) {
      if (s == Sample::F32) {
        std::memcpy(block + i, &kF[rng.below(std::size(kF))], 4);
      } else if (s == Sample::F64) {
        std::memcpy(block + i, &kD[rng.below(std::size(kD))], 8);
      } else {
        // The lowest and the highest byte from the edge values, the bytes
        // between them all clear or all set.
        const uint8_t low = kEdge[rng.below(std::size(kEdge))];
        const uint8_t high = kEdge[rng.below(std::size(kEdge))];
        const uint8_t mid = (high & 0x80) ? 0xFF : 0;
        for (size_t b = 0; b < sb; ++b) block[i + b] = b == 0 ? low : b + 1 == sb ? high : mid;
      }
    }
  }
  for (size_t i = 0; i < n; i += length) std::memcpy(p + i, block, std::min(length, n - i));
}

// One plane of a call: its memory, the row ranges the call may touch and a
// copy of what it held before the call.
struct Plane {
  Guarded memory;
  uint8_t* origin = nullptr;
  int64_t step = 0;          // bytes
  int64_t rowBegin = 0, rowEnd = 0;
  int64_t first = 0, last = 0;  // bytes of a row the call may touch, from the row's start
  std::vector<uint8_t> before;
  bool isNull = false;
};

// The byte offsets of the region's rows in memory order.
template <typename F>
void forEachGap(const Plane& p, F&& gap) {
  const int64_t rowBytes = p.last - p.first;
  const int64_t a = p.step < 0 ? -p.step : p.step;
  if (a <= rowBytes || p.rowEnd - p.rowBegin < 2) return;
  const int64_t lowRow = p.step < 0 ? p.rowEnd - 1 : p.rowBegin;
  const int64_t rows = p.rowEnd - p.rowBegin;
  uint8_t* row = p.origin + lowRow * p.step + p.first;
  for (int64_t k = 0; k + 1 < rows; ++k, row += a) gap(row + rowBytes, size_t(a - rowBytes));
}

// Lays out a plane for its extent and step; false when the memory it
// describes exceeds the limits (the plane stays without memory).
bool layOut(Plane& p, const PlaneExtent& x, int64_t step, int sb, bool flushFront, int64_t& budget) {
  p.step = step;
  p.rowBegin = x.rowBegin;
  p.rowEnd = x.rowEnd;
  p.first = x.sampleBegin * sb;
  p.last = x.sampleEnd * sb;
  if (x.empty()) {
    p.rowEnd = p.rowBegin;
    p.memory = Guarded(0, flushFront);
    p.origin = p.memory.data();
    return true;
  }
  const __int128 a = __int128(x.rowBegin) * step, b = __int128(x.rowEnd - 1) * step;
  const __int128 lo = std::min(a, b) + p.first, hi = std::max(a, b) + p.last;
  const __int128 span = hi - lo;
  // Rows that overlap (small or zero steps) take little memory but as much
  // work as any: both are bounded.
  const __int128 work = __int128(x.rowEnd - x.rowBegin) * (p.last - p.first);
  if (span > kMaxPlaneBytes || span > budget || work > kMaxPlaneBytes || x.rowBegin < -(int64_t(1) << 40) ||
      x.sampleBegin < -(int64_t(1) << 40))
    return false;
  budget -= int64_t(span);
  p.memory = Guarded(size_t(span), flushFront);
  p.origin = p.memory.data() - int64_t(lo);
  return true;
}

std::string describeSide(const Item& it, const Plane* planes, const SideChoice& sc) {
  const char* role = it.kind == ItemKind::Source ? "src" : it.kind == ItemKind::Destination ? "dst" : "inplace";
  std::string s = std::string(" ") + role + "{";
  if ((sc.flags & 15) == 15 && it.side.form == Form::Planes) s += "array null ";
  if ((sc.flags >> 4) == 15 && it.side.steps == Steps::PerPlane && it.side.form == Form::Planes) s += "steps null ";
  char buf[200];
  for (int q = 0; q < it.side.planes; ++q) {
    const Plane& p = planes[q];
    std::snprintf(buf, sizeof buf, "%s[rows %lld..%lld bytes %lld..%lld step %lld%s]", q ? " " : "",
                  (long long)p.rowBegin, (long long)p.rowEnd, (long long)p.first, (long long)p.last,
                  (long long)p.step, p.isNull ? " null" : (sc.planeFlags[q] & 16) ? " front" : "");
    s += buf;
  }
  return s + "}";
}

// Reports of the address sanitizer name the call (the reproducer of a
// finding prints every call it makes with ZORCC_FUZZ_VERBOSE=1).
void reportCallback(const char*) { std::fprintf(stderr, "\n==== call: %s\n", gCall); }
bool verbose() {
  static const bool v = std::getenv("ZORCC_FUZZ_VERBOSE") != nullptr;
  return v;
}

void runCall(const Export& e, const Choices& c) {
  CallValues v;
  bool roi64 = false;
  {
    // The region's C type decides the width of sizes; the steps' their own.
    int slot = 0;
    for (const Item& it : e.items) {
      if (it.kind == ItemKind::Roi) roi64 = e.signature[size_t(slot)].kind == CKind::Size64;
      slot += it.kind == ItemKind::Source || it.kind == ItemKind::Destination || it.kind == ItemKind::InPlace
                  ? (it.side.form == Form::TwoPlane ? 4 : 1 + (it.side.steps != Steps::None))
                  : 1;
    }
  }
  v.args.width = decodeSize(c.width, roi64);
  v.args.height = decodeSize(c.height, roi64);

  std::string text = std::string(e.name) + " size " + std::to_string(v.args.width) + "x" + std::to_string(v.args.height);
  int pk = 0, ak = 0;
  for (const Item& it : e.items) {
    if (it.kind == ItemKind::Param) {
      const auto& pc = c.params[pk];
      const Param& p = it.param;
      double value = 0;
      if ((pc.pick & 1) == 0) {
        value = p.values[(pc.pick / 2) % p.count];
        v.rawParams[pk] = int64_t(value);
      } else {
        v.rawParams[pk] = int64_t(pc.raw);
        switch (p.type) {
          case Sample::U8: value = uint8_t(pc.raw); break;
          case Sample::S8: value = int8_t(pc.raw); break;
          case Sample::U16: value = uint16_t(pc.raw); break;
          case Sample::S16: value = int16_t(pc.raw); break;
          case Sample::U32: value = uint32_t(pc.raw); break;
          case Sample::S32: value = int32_t(pc.raw); break;
          case Sample::F32: {
            float f;
            const uint32_t bits = uint32_t(pc.raw);
            std::memcpy(&f, &bits, 4);
            value = f;
            break;
          }
          case Sample::F64: std::memcpy(&value, &pc.raw, 8); break;
        }
      }
      v.args.params[pk] = value;
      text += " param " + (sampleIsFloat(p.type) ? std::to_string(value) : std::to_string(int64_t(value)));
      ++pk;
    } else if (it.kind == ItemKind::Array) {
      const auto& ac = c.arrays[ak];
      v.arrayNull[ak] = it.array.nullable && (ac.flags & 7) == 7;
      test::Rng rng(ac.seed);
      for (int k = 0; k < it.array.count; ++k) {
        if (ac.seed & 1) {
          const uint64_t bits = rng.next();
          float f;
          const uint32_t b32 = uint32_t(bits);
          std::memcpy(&f, &b32, 4);
          v.arrayValues[ak][k] = f;
        } else {
          v.arrayValues[ak][k] = it.array.lo + (it.array.hi - it.array.lo) * double(rng.below(4097)) / 4096;
        }
      }
      text += v.arrayNull[ak] ? " array null" : " array";
      ++ak;
    }
  }

  bool anyNull = false, oversized = false;
  // Scratch, of the size the export reports for these arguments; a call
  // that needs more than a plane may have is treated as oversized.
  Guarded scratchMemory;
  std::string scratchText;
  for (const Item& it : e.items) {
    if (it.kind != ItemKind::Scratch) continue;
    const int64_t bytes = it.scratch(v.args);
    if ((c.scratchFlags & 15) == 15) {
      scratchText = " scratch null";
    } else if (bytes > kMaxPlaneBytes) {
      oversized = true;
      scratchText = " scratch " + std::to_string(bytes) + " (too large)";
    } else {
      scratchMemory = Guarded(size_t(std::max<int64_t>(bytes, 0)), (c.scratchFlags & 16) != 0);
      v.scratch = scratchMemory.data();
      scratchText = " scratch " + std::to_string(std::max<int64_t>(bytes, 0));
    }
  }

  // Images.
  const std::vector<const Item*> images = imageItems(e);
  std::vector<std::vector<Plane>> planes(images.size());
  SideRef refs[kMaxSides];
  int64_t budget = kMaxCallBytes;
  for (size_t k = 0; k < images.size(); ++k) {
    const Item& it = *images[k];
    const Side& s = it.side;
    const SideChoice& sc = c.sides[k];
    const int sb = sampleBytes(s.sample);
    planes[k].resize(size_t(s.planes));
    refs[k].arrayNull = s.form == Form::Planes && (sc.flags & 15) == 15;
    refs[k].stepsNull = s.form == Form::Planes && s.steps == Steps::PerPlane && (sc.flags >> 4) == 15;
    anyNull |= refs[k].arrayNull || refs[k].stepsNull;

    // The steps' C width: 64-bit steps only beside a 64-bit region.
    PlaneExtent ext[kMaxPlanes];
    int64_t widest = 0;
    // Rows past 2^40 samples (64-bit widths) are refused below; the step
    // arithmetic takes them at that length, so that it cannot overflow.
    constexpr int64_t kHugeRow = int64_t(1) << 40;
    for (int q = 0; q < s.planes; ++q) {
      ext[q] = s.extentOf(v.args, q);
      widest = std::max(widest, std::clamp<int64_t>(ext[q].sampleEnd, 0, kHugeRow));
    }
    for (int q = 0; q < s.planes; ++q) {
      // Steps of multi-byte samples are drawn in whole samples unless the
      // side takes any byte step.
      const int64_t row = s.steps == Steps::Shared ? widest : std::clamp<int64_t>(ext[q].sampleEnd, 0, kHugeRow);
      const bool inSamples = s.stepInElements || (sb > 1 && !s.anyByteStep);
      int64_t step = 0;
      if (s.steps == Steps::None) {
        step = (ext[q].sampleEnd - ext[q].sampleBegin) * sb;
      } else {
        const StepChoice& choice = sc.steps[s.steps == Steps::Shared ? 0 : q];
        step = decodeStep(choice, inSamples ? row : row * sb, roi64);
        // Bytes from here; element steps are passed as elements again.
        if (inSamples) step = roi64 || s.stepInElements ? step * sb : wrap32(step * sb);
      }
      Plane& p = planes[k][size_t(q)];
      p.isNull = (sc.planeFlags[q] & 15) == 15;
      anyNull |= p.isNull;
      const bool huge = ext[q].sampleEnd > kHugeRow || ext[q].sampleBegin < -kHugeRow;
      p.step = step;
      if (huge || !layOut(p, ext[q], step, sb, (sc.planeFlags[q] & 16) != 0, budget)) {
        // More memory than a call may have: the call gets a null pointer (the
        // first of the call) and must fail without touching this plane,
        // which gets an inaccessible page.
        oversized = true;
        p.memory = Guarded(0, true);
        p.origin = p.memory.data();
        p.rowEnd = p.rowBegin;
      }
      const size_t n = p.memory.length();
      fillSamples(p.memory.data(), n, s.sample, c.contentsKind, (uint64_t(c.contentsSeed) << 8) ^ (k * 8 + size_t(q)));
      if (it.kind != ItemKind::Source) p.before.assign(p.memory.data(), p.memory.data() + n);
      forEachGap(p, [](uint8_t* g, size_t len) { ASAN_POISON_MEMORY_REGION(g, len); });
      if (it.kind == ItemKind::Source) p.memory.readOnly();
      refs[k].planes[q] = PlaneRef{p.isNull ? nullptr : p.origin, p.step};
    }
  }
  if (oversized && !images.empty()) {
    if (images[0]->side.form == Form::Planes)
      refs[0].arrayNull = true;
    else
      refs[0].planes[0].origin = nullptr;
    anyNull = true;
  }
  for (size_t k = 0; k < images.size(); ++k) text += describeSide(*images[k], planes[k].data(), c.sides[k]);
  text += scratchText;

  // Values the call writes through a pointer: written only on success.
  std::vector<Guarded> resultMemory;
  int rk = 0;
  for (const Item& it : e.items) {
    if (it.kind != ItemKind::Result) continue;
    if ((c.resultFlags[rk] & 15) == 15) {
      anyNull = true;
      text += " result null";
    } else {
      resultMemory.emplace_back(size_t(sampleBytes(it.result)), false);
      std::memset(resultMemory.back().data(), 0xA5, resultMemory.back().length());
      v.results[rk] = resultMemory.back().data();
    }
    ++rk;
  }
  std::snprintf(gCall, sizeof gCall, "%s", text.c_str());
  if (verbose()) std::fprintf(stderr, "call: %s\n", gCall);

  ArgStore store;
  assemble(e, v, refs, store);
  const StatusCode status = call(e, store);

  char msg[256];
  if (std::find(std::begin(kStatuses), std::end(kStatuses), status) == std::end(kStatuses)) {
    std::snprintf(msg, sizeof msg, "%s returned %d, a status the header does not list", e.name, int(status));
    fail(msg);
  }
  if (anyNull && status >= 0) {
    std::snprintf(msg, sizeof msg, "%s accepted a null pointer (status %d)", e.name, int(status));
    fail(msg);
  }
  for (const Guarded& r : resultMemory) {
    for (size_t i = 0; status < 0 && i < r.length(); ++i) {
      if (r.data()[i] != 0xA5) {
        std::snprintf(msg, sizeof msg, "%s wrote its result and failed with %d", e.name, int(status));
        fail(msg);
      }
    }
  }
  for (size_t k = 0; k < images.size(); ++k) {
    if (images[k]->kind == ItemKind::Source) continue;
    for (size_t q = 0; q < planes[k].size(); ++q) {
      Plane& p = planes[k][q];
      forEachGap(p, [](uint8_t* g, size_t len) { ASAN_UNPOISON_MEMORY_REGION(g, len); });
      const uint8_t* now = p.memory.data();
      if (status < 0) {
        if (!p.before.empty() && std::memcmp(now, p.before.data(), p.before.size()) != 0) {
          std::snprintf(msg, sizeof msg, "%s wrote to plane %zu of image %zu and failed with %d", e.name, q, k,
                        int(status));
          fail(msg);
        }
      } else {
        bool changed = false;
        forEachGap(p, [&](uint8_t* g, size_t len) {
          changed |= std::memcmp(g, p.before.data() + (g - now), len) != 0;
        });
        if (changed) {
          std::snprintf(msg, sizeof msg, "%s wrote between the rows of plane %zu of image %zu", e.name, q, k);
          fail(msg);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zorcc::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __asan_set_error_report_callback(&zorcc::fuzz::reportCallback);
  (void)zorcc::identity::allExports();  // checks every description
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zorcc::fuzz;
  const Choices c = decode(data, size);
  const Export& e = exportFor(c.id);
  if (e.custom.fuzz) {
    std::snprintf(gCall, sizeof gCall, "%s", e.name);
    e.custom.fuzz(data, size);
    return 0;
  }
  runCall(e, c);
  return 0;
}
