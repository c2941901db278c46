/*
 * Converts fuzz inputs to Choices and back. The id comes first because it selects the export whose
 * item list decides which fields follow; decode and encode then run the same walk over a Stream,
 * one reading and one writing. Choices that the export does not use are not written, so they come
 * back as defaults after a round trip.
 */
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <utility>

#include "support/random.h"

namespace zorcc::fuzz {

using identity::Form;
using identity::Item;
using identity::ItemKind;
using identity::Side;
using identity::Steps;

uint32_t exportId(const char* name) { return uint32_t(test::seedOf(name)); }

const Export& exportFor(uint32_t id) {
  static const std::vector<std::pair<uint32_t, size_t>> ids = [] {
    std::vector<std::pair<uint32_t, size_t>> v;
    const std::vector<Export>& all = identity::allExports();
    for (size_t i = 0; i < all.size(); ++i) v.emplace_back(exportId(all[i].name), i);
    std::sort(v.begin(), v.end());
    return v;
  }();
  const std::vector<Export>& all = identity::allExports();
  // Index 0 sorts before any other index, so when two names share an id the lower table entry is
  // chosen.
  auto it = std::lower_bound(ids.begin(), ids.end(), std::make_pair(id, size_t(0)));
  if (it != ids.end() && it->first == id) return all[it->second];
  // An unknown id still selects an export: 10 in a table of 4 gives entry 2. The table must not be
  // empty.
  return all[id % all.size()];
}

int stepCount(const Side& s) {
  if (s.steps == Steps::None) return 0;
  if (s.steps == Steps::Shared) return 1;
  return s.planes;
}

namespace {

// Reads or writes the fields in one order, so that decoding and encoding
// cannot drift apart.
class Stream {
 public:
  Stream(const uint8_t* data, size_t size) : in_(data), size_(size) {}
  Stream() : writing_(true) {}

  // The low byte goes first, and the value passes through 64 bits, so T may be at most 8 bytes
  // wide. With only the bytes 34 12 (hex) left, a 32-bit field reads as 0x1234.
  template <typename T>
  void field(T& v) {
    if (writing_) {
      for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(uint8_t(uint64_t(v) >> (8 * i)));
      return;
    }
    uint64_t x = 0;
    for (size_t i = 0; i < sizeof(T); ++i) x |= uint64_t(pos_ < size_ ? in_[pos_++] : 0) << (8 * i);
    v = T(x);
  }
  std::vector<uint8_t>& bytes() { return out_; }

 private:
  const uint8_t* in_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool writing_ = false;
  std::vector<uint8_t> out_;
};

void exchangeBody(Stream& s, const Export& e, Choices& c) {
  s.field(c.contentsKind);
  s.field(c.contentsSeed);
  s.field(c.width.kind);
  s.field(c.width.value);
  s.field(c.height.kind);
  s.field(c.height.value);
  int pk = 0, ak = 0, side = 0, rk = 0;
  for (const Item& it : e.items) {
    switch (it.kind) {
      case ItemKind::Param:
        s.field(c.params[pk].pick);
        s.field(c.params[pk].raw);
        ++pk;
        break;
      case ItemKind::Array:
        s.field(c.arrays[ak].flags);
        s.field(c.arrays[ak].seed);
        ++ak;
        break;
      case ItemKind::Source:
      case ItemKind::Destination:
      case ItemKind::InPlace: {
        SideChoice& sc = c.sides[side++];
        s.field(sc.flags);
        for (int k = 0; k < stepCount(it.side); ++k) {
          s.field(sc.steps[k].kind);
          s.field(sc.steps[k].value);
        }
        for (int p = 0; p < it.side.planes; ++p) s.field(sc.planeFlags[p]);
        break;
      }
      case ItemKind::Scratch:
        s.field(c.scratchFlags);
        break;
      case ItemKind::Result:
        s.field(c.resultFlags[rk++]);
        break;
      // Takes no bytes here, since the width and height were exchanged before the loop.
      case ItemKind::Roi:
        break;
    }
  }
}

}  // namespace

Choices decode(const uint8_t* data, size_t size) {
  Stream s(data, size);
  Choices c;
  s.field(c.id);
  exchangeBody(s, exportFor(c.id), c);
  return c;
}

std::vector<uint8_t> encode(const Choices& choices) {
  // The walk takes a mutable reference even when it writes, so the const argument is copied.
  Choices c = choices;
  Stream s;
  s.field(c.id);
  exchangeBody(s, exportFor(c.id), c);
  return s.bytes();
}

}  // namespace zorcc::fuzz
