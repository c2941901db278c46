// The identity harness: calls every export of the table over a fixed set of
// sizes, placements and seeded images and prints one line per export, its
// name and a hash of the status and every destination byte of all its calls
// (the whole buffers, margins and row pads included). The same sources give
// the same lines on every platform and build; scripts/test-all.sh compares
// them between the native and the Windows builds.
//
//   identity_hashes [--out FILE]     every export (to FILE, else standard output)
//   identity_hashes --cases NAME     one export, a line per call
//   identity_hashes --check-table    the table lists every export the header declares
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "identity/table.h"
#include "support/random.h"

namespace zorcc::identity {
namespace {

const char* const kDeclared[] = {
#include "identity_declared.inc"
};

enum class Placement : uint8_t {
  Dense,      // steps are the row's bytes, rows start where they fall
  Aligned,    // rows on 64-byte boundaries, steps multiples of 64
  Unaligned,  // an odd start and a pad after each row
  BottomUp,   // the last row first, negative steps
};
const char* placementName(Placement p) {
  switch (p) {
    case Placement::Dense: return "dense";
    case Placement::Aligned: return "aligned";
    case Placement::Unaligned: return "unaligned";
    case Placement::BottomUp: return "bottom-up";
  }
  return "?";
}

struct Case {
  int32_t width, height;
  Placement place;
};
// Every tail length of 4-, 8-, 16- and 32-pixel blocks appears, whole blocks
// of the aligned kernels, odd sizes and the sizes that are refused.
constexpr Case kCases[] = {
    {1, 1, Placement::Dense},       {2, 2, Placement::Aligned},     {3, 3, Placement::Unaligned},
    {4, 4, Placement::BottomUp},    {5, 2, Placement::Dense},       {6, 7, Placement::Unaligned},
    {7, 5, Placement::BottomUp},    {8, 8, Placement::Aligned},     {9, 4, Placement::Unaligned},
    {12, 6, Placement::Dense},      {15, 3, Placement::BottomUp},   {16, 16, Placement::Aligned},
    {17, 6, Placement::Unaligned},  {23, 9, Placement::BottomUp},   {24, 12, Placement::Dense},
    {31, 2, Placement::Unaligned},  {32, 8, Placement::Aligned},    {33, 5, Placement::BottomUp},
    {36, 20, Placement::Unaligned}, {47, 12, Placement::Dense},     {48, 24, Placement::BottomUp},
    {63, 7, Placement::Unaligned},  {64, 16, Placement::Aligned},   {65, 4, Placement::Dense},
    {96, 8, Placement::BottomUp},   {101, 3, Placement::Unaligned}, {128, 32, Placement::Aligned},
    {130, 10, Placement::BottomUp}, {255, 2, Placement::Unaligned}, {0, 4, Placement::Aligned},
    {4, 0, Placement::Aligned},     {-3, 5, Placement::Aligned},    {6, -1, Placement::Aligned},
};

constexpr int kMarginRows = 3;    // rows above and below what a plane covers
constexpr int64_t kLead = 64;     // bytes before the first row
constexpr int64_t kTrail = 64;    // bytes after the last row
constexpr int64_t kAlign = 64;

class Hash {
 public:
  void add(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  template <typename T>
  void addValue(T v) {
    uint8_t b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = uint8_t(uint64_t(v) >> (8 * i));  // little-endian everywhere
    add(b, sizeof b);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// One plane's memory: a buffer whose used part starts on a 64-byte boundary
// (so that placements do not depend on where the allocator put it).
struct PlaneMemory {
  std::vector<uint8_t> raw;
  uint8_t* start = nullptr;
  int64_t length = 0;
  uint8_t* origin = nullptr;
  int64_t step = 0;
};

int64_t roundUp(int64_t v, int64_t m) { return (v + m - 1) / m * m; }

// Fills the used part: integer samples over their whole range, float samples
// over [lo, hi] in steps of 1/8192 (exact in both types).
void fillPlane(PlaneMemory& m, const Side& s, uint64_t seed) {
  test::Rng rng(seed);
  const int sb = sampleBytes(s.sample);
  const bool ranged = s.lo != s.hi;
  const double lo = ranged ? s.lo : sampleIsFloat(s.sample) ? -0.25 : 0;
  const double hi = ranged ? s.hi : sampleIsFloat(s.sample) ? 1.25 : 0;
  for (int64_t i = 0; i + sb <= m.length; i += sb) {
    uint8_t* p = m.start + i;
    if (sampleIsFloat(s.sample)) {
      const double span = (hi - lo) * 8192;
      const double v = lo + double(rng.next() % (uint64_t(span) + 1)) / 8192;
      if (s.sample == Sample::F32) {
        const float f = float(v);
        std::memcpy(p, &f, 4);
      } else {
        std::memcpy(p, &v, 8);
      }
    } else if (ranged) {
      const int64_t v = int64_t(lo) + int64_t(rng.next() % uint64_t(int64_t(hi) - int64_t(lo) + 1));
      for (int b = 0; b < sb; ++b) p[b] = uint8_t(uint64_t(v) >> (8 * b));
    } else {
      const uint64_t v = rng.next();
      for (int b = 0; b < sb; ++b) p[b] = uint8_t(v >> (8 * b));
    }
  }
}

struct SideMemory {
  PlaneMemory planes[kMaxPlanes];
};

// Lays out the planes of a side for a case: the rows the plane covers and
// kMarginRows more on each side, a step by the placement (one for every plane
// where the side shares it).
void layOut(SideMemory& mem, const Side& s, const CallArgs& a, const Case& c, int caseIndex) {
  const int sb = sampleBytes(s.sample);
  PlaneExtent ext[kMaxPlanes];
  int64_t span[kMaxPlanes];
  int64_t widest = 0;
  for (int p = 0; p < s.planes; ++p) {
    ext[p] = s.extentOf(a, p);
    if (ext[p].rowEnd < ext[p].rowBegin) ext[p].rowEnd = ext[p].rowBegin;
    span[p] = std::max<int64_t>(ext[p].sampleEnd, 0) * sb;
    widest = std::max(widest, span[p]);
  }
  const int64_t pad = sb * (1 + (caseIndex * 5) % 7);
  for (int p = 0; p < s.planes; ++p) {
    const int64_t w = s.steps == Steps::Shared ? widest : span[p];
    int64_t step = std::max<int64_t>(w, sb);
    int64_t offset = 0;
    switch (c.place) {
      case Placement::Dense: break;
      case Placement::Aligned: step = roundUp(std::max<int64_t>(w, 1), kAlign); break;
      case Placement::Unaligned:
        step = w + pad;
        offset = roundUp(1 + (caseIndex * 5 + p * 3) % 15, sb);
        break;
      case Placement::BottomUp:
        step = w + pad;
        offset = roundUp(3 + p, sb);
        break;
    }
    if (s.steps == Steps::None) step = std::max<int64_t>(w, sb);
    const int64_t before = std::max<int64_t>(-ext[p].sampleBegin, 0) * sb;
    const int64_t rows = ext[p].rowEnd - ext[p].rowBegin + 2 * kMarginRows;
    PlaneMemory& m = mem.planes[p];
    m.length = kLead + offset + before + rows * step + kTrail;
    m.raw.assign(size_t(m.length + kAlign), 0);
    m.start = m.raw.data() + (kAlign - int64_t(reinterpret_cast<uintptr_t>(m.raw.data()) % kAlign)) % kAlign;
    uint8_t* firstRow = m.start + kLead + offset + before;
    // Packed rows (no step argument) always run top-down.
    if (c.place == Placement::BottomUp && s.steps != Steps::None) {
      m.origin = firstRow + (ext[p].rowEnd + kMarginRows - 1) * step;
      m.step = -step;
    } else {
      m.origin = firstRow + (kMarginRows - ext[p].rowBegin) * step;
      m.step = step;
    }
  }
}

uint64_t seedFor(const char* name, int caseIndex, int side, int plane) {
  return test::seedOf(name) ^ (uint64_t(caseIndex + 1) * 0x9E3779B97F4A7C15ull) ^
         (uint64_t(side * kMaxPlanes + plane + 1) << 48);
}

// One call of a case; returns its hash.
uint64_t runCase(const Export& e, int caseIndex, StatusCode* statusOut) {
  const Case& c = kCases[caseIndex];
  CallValues v;
  v.args.width = c.width;
  v.args.height = c.height;
  int pk = 0, ak = 0, rk = 0;
  std::vector<uint8_t> scratchMemory;
  uint8_t results[kMaxResults][8];
  for (const Item& it : e.items) {
    if (it.kind == ItemKind::Param) {
      // Even cases take every parameter's first value, odd ones go through
      // the lists, each parameter a step apart.
      const int index = caseIndex % 2 == 0 ? 0 : (caseIndex / 2 + pk) % it.param.count;
      const double value = it.param.values[index];
      v.args.params[pk] = value;
      v.rawParams[pk] = int64_t(value);
      ++pk;
    } else if (it.kind == ItemKind::Array) {
      test::Rng rng(seedFor(e.name, caseIndex, kMaxSides + ak, 0));
      for (int k = 0; k < it.array.count; ++k)
        v.arrayValues[ak][k] = it.array.lo + (it.array.hi - it.array.lo) * double(rng.next() % 4097) / 4096;
      ++ak;
    } else if (it.kind == ItemKind::Result) {
      test::fillRandom(results[rk], sizeof results[rk], seedFor(e.name, caseIndex, kMaxSides + kMaxArrays + rk, 0));
      v.results[rk] = results[rk];
      ++rk;
    }
  }
  for (const Item& it : e.items) {
    if (it.kind == ItemKind::Scratch) {
      const int64_t bytes = it.scratch(v.args);
      if (bytes > 0) {
        scratchMemory.assign(size_t(bytes), 0);
        v.scratch = scratchMemory.data();
      }
    }
  }

  const std::vector<const Item*> images = imageItems(e);
  std::vector<SideMemory> mem(images.size());
  SideRef refs[kMaxSides];
  for (size_t k = 0; k < images.size(); ++k) {
    const Side& s = images[k]->side;
    layOut(mem[k], s, v.args, c, caseIndex);
    for (int p = 0; p < s.planes; ++p) {
      PlaneMemory& m = mem[k].planes[p];
      fillPlane(m, s, seedFor(e.name, caseIndex, int(k), p));
      refs[k].planes[p] = PlaneRef{m.origin, m.step};
    }
  }
  ArgStore store;
  assemble(e, v, refs, store);
  const StatusCode status = call(e, store);
  if (statusOut) *statusOut = status;

  Hash h;
  h.addValue(int32_t(caseIndex));
  h.addValue(int32_t(status));
  for (int r = 0; r < rk; ++r) h.add(results[r], sizeof results[r]);
  for (size_t k = 0; k < images.size(); ++k) {
    if (images[k]->kind == ItemKind::Source) continue;
    for (int p = 0; p < images[k]->side.planes; ++p) h.add(mem[k].planes[p].start, size_t(mem[k].planes[p].length));
  }
  return h.value();
}

uint64_t exportHash(const Export& e) {
  if (e.custom.hash) return e.custom.hash();
  Hash h;
  for (int i = 0; i < int(std::size(kCases)); ++i) h.addValue(runCase(e, i, nullptr));
  return h.value();
}

std::string hex(uint64_t v) {
  char b[17];
  for (int i = 15; i >= 0; --i, v >>= 4) b[i] = "0123456789abcdef"[v & 15];
  b[16] = 0;
  return b;
}

int checkTable() {
  std::vector<std::string> declared(std::begin(kDeclared), std::end(kDeclared));
  std::vector<std::string> listed;
  for (const Export& e : allExports()) listed.push_back(e.name);
  std::sort(declared.begin(), declared.end());
  int missing = 0;
  for (const std::string& d : declared) {
    if (!std::binary_search(listed.begin(), listed.end(), d)) {
      std::fprintf(stderr, "%s is declared in zorcc.h but not in the table of tests/identity\n", d.c_str());
      ++missing;
    }
  }
  for (const std::string& l : listed) {
    if (!std::binary_search(declared.begin(), declared.end(), l)) {
      std::fprintf(stderr, "%s is in the table of tests/identity but not declared in zorcc.h\n", l.c_str());
      ++missing;
    }
  }
  if (missing) return 1;
  std::printf("the table lists the %zu exports of zorcc.h\n", listed.size());
  return 0;
}

int printCases(const std::string& name) {
  const Export* e = findExport(name);
  if (!e) {
    std::fprintf(stderr, "%s is not in the table\n", name.c_str());
    return 1;
  }
  if (e->custom.hash) {
    std::printf("%s %s\n", e->name, hex(e->custom.hash()).c_str());
    return 0;
  }
  for (int i = 0; i < int(std::size(kCases)); ++i) {
    StatusCode status = 0;
    const uint64_t h = runCase(*e, i, &status);
    std::printf("%s case %d %dx%d %s status %d %s\n", e->name, i, int(kCases[i].width), int(kCases[i].height),
                placementName(kCases[i].place), int(status), hex(h).c_str());
  }
  return 0;
}

int printAll(const char* path) {
  std::string text;
  for (const Export& e : allExports()) text += std::string(e.name) + " " + hex(exportHash(e)) + "\n";
  if (!path) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  // Written whole under a temporary name, so that a run that stops half way
  // leaves no file behind that looks complete.
  const std::string tmp = std::string(path) + ".part";
  std::remove(path);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
    return 1;
  }
  if (std::rename(tmp.c_str(), path) != 0) {
    std::fprintf(stderr, "cannot rename %s to %s\n", tmp.c_str(), path);
    return 1;
  }
  std::printf("%zu exports hashed into %s\n", allExports().size(), path);
  return 0;
}

}  // namespace
}  // namespace zorcc::identity

int main(int argc, char** argv) {
  using namespace zorcc::identity;
  if (argc == 2 && std::strcmp(argv[1], "--check-table") == 0) return checkTable();
  if (argc == 3 && std::strcmp(argv[1], "--cases") == 0) return printCases(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--out") == 0) return printAll(argv[2]);
  if (argc == 1) return printAll(nullptr);
  std::fprintf(stderr, "usage: %s [--out FILE | --cases NAME | --check-table]\n", argv[0]);
  return 2;
}
