/*
 * Collects the test entries of all families, checks them against the signatures of their functions
 * and turns an entry plus test values into call arguments. Family constructors fill one shared
 * registry during static initialization; the first call of allExports sorts it, looks for
 * duplicate names and ends the program if an entry does not fit. expectedOf and assemble walk an
 * entry's items in the same order and must yield the same arguments for each kind of item, because
 * the check on the first is what makes the slots filled by the second match the function.
 */
#include "identity/table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorcc::identity {

namespace {

// A local static is built on first use, so Family objects in other source files can register
// before this file's own statics exist.
std::vector<Export>& registry() {
  static std::vector<Export> exports;
  return exports;
}

// The flags mark arguments that may have more than one C type; for those, t is only partly filled
// and matches applies looser tests.
struct Expected {
  CType t;
  bool anyBytes = false;        // pointers to anything (scratch)
  bool steps48 = false;         // a step (or an array of steps): signed 32 or 64 bits
  bool size3264 = false;        // RoiSize or RoiSizeL
  const char* what = "";
};

CType element(CKind kind, Sample s, bool isConst) {
  return CType{kind, int8_t(sampleBytes(s)), sampleIsSigned(s), sampleIsFloat(s), isConst};
}

// The C arguments the items stand for.
std::vector<Expected> expectedOf(const Export& e) {
  std::vector<Expected> out;
  for (const Item& it : e.items) {
    switch (it.kind) {
      case ItemKind::Source:
      case ItemKind::Destination:
      case ItemKind::InPlace: {
        const Side& s = it.side;
        const bool ro = it.kind == ItemKind::Source;
        const char* what = ro ? "source" : it.kind == ItemKind::Destination ? "destination" : "in-place image";
        Expected step{CType{CKind::Int}, false, true, false, "step"};
        if (s.form == Form::Pixels) {
          out.push_back({element(CKind::Pointer, s.sample, ro), false, false, false, what});
          if (s.steps != Steps::None) out.push_back(step);
        } else if (s.form == Form::Planes) {
          out.push_back({element(CKind::PointerToPointer, s.sample, ro), false, false, false, what});
          if (s.steps == Steps::Shared) out.push_back(step);
          if (s.steps == Steps::PerPlane) {
            Expected a{CType{CKind::Pointer, 0, true, false, true}, false, true, false, "step array"};
            out.push_back(a);
          }
        } else {
          for (int p = 0; p < 2; ++p) {
            out.push_back({element(CKind::Pointer, s.sample, ro), false, false, false, what});
            out.push_back(step);
          }
        }
        break;
      }
      case ItemKind::Roi:
        out.push_back({CType{CKind::Size32}, false, false, true, "region size"});
        break;
      case ItemKind::Param:
        out.push_back({CType{sampleIsFloat(it.param.type) ? CKind::Float : CKind::Int,
                             int8_t(sampleBytes(it.param.type)), sampleIsSigned(it.param.type),
                             sampleIsFloat(it.param.type), false},
                       false, false, false, "parameter"});
        break;
      case ItemKind::Array:
        out.push_back({element(CKind::Pointer, it.array.type, true), false, false, false, "array"});
        break;
      case ItemKind::Scratch:
        out.push_back({CType{CKind::Pointer}, true, false, false, "scratch buffer"});
        break;
      case ItemKind::Result:
        out.push_back({element(CKind::Pointer, it.result, false), false, false, false, "result"});
        break;
    }
  }
  return out;
}

bool matches(const Expected& x, const CType& c) {
  if (x.size3264) return c.kind == CKind::Size32 || c.kind == CKind::Size64;
  // Here t.kind only tells a single step from a step array. Both must be signed, because a
  // bottom-up image has a negative step.
  if (x.steps48) {
    if (x.t.kind == CKind::Int) return c.kind == CKind::Int && c.isSigned && (c.bytes == 4 || c.bytes == 8);
    return c.kind == CKind::Pointer && c.isConst && !c.isFloat && c.isSigned && (c.bytes == 4 || c.bytes == 8);
  }
  if (x.anyBytes) return c.kind == CKind::Pointer && !c.isConst;
  if (c.kind != x.t.kind) return false;
  // Constness counts for pointers alone, since C++ drops a top-level const from a parameter's
  // type.
  if (c.kind == CKind::Pointer || c.kind == CKind::PointerToPointer) {
    return c.bytes == x.t.bytes && c.isFloat == x.t.isFloat && c.isSigned == x.t.isSigned &&
           c.isConst == x.t.isConst;
  }
  return c.bytes == x.t.bytes && c.isFloat == x.t.isFloat && c.isSigned == x.t.isSigned;
}

std::string ctypeText(const CType& c) {
  char buf[64];
  const char* base = c.isFloat ? (c.bytes == 8 ? "double" : "float") : c.isSigned ? "int" : "uint";
  char elem[24];
  if (c.isFloat)
    std::snprintf(elem, sizeof elem, "%s", base);
  else
    std::snprintf(elem, sizeof elem, "%s%d_t", base, c.bytes * 8);
  switch (c.kind) {
    case CKind::Pointer: std::snprintf(buf, sizeof buf, "%s%s*", c.isConst ? "const " : "", elem); break;
    case CKind::PointerToPointer:
      std::snprintf(buf, sizeof buf, "%s%s* const*", c.isConst ? "const " : "", elem);
      break;
    case CKind::Int:
    case CKind::Float: std::snprintf(buf, sizeof buf, "%s", elem); break;
    case CKind::Size32: return "RoiSize";
    case CKind::Size64: return "RoiSizeL";
    case CKind::Rect32: return "RoiRect";
    case CKind::Rect64: return "RoiRectL";
    case CKind::Other: return "(another type)";
  }
  return buf;
}

bool consistent(const Export& e) {
  // An entry with its own hash or fuzz function skips all the checks below.
  if (e.custom.hash || e.custom.fuzz) return true;
  const std::vector<Expected> x = expectedOf(e);
  // The sizes must agree before the loop, which indexes both lists by the same position.
  if (x.size() != e.signature.size() || int(x.size()) > kMaxArgs) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (!matches(x[i], e.signature[i])) return false;
  int params = 0, sides = 0, arrays = 0, results = 0;
  for (const Item& it : e.items) {
    params += it.kind == ItemKind::Param;
    arrays += it.kind == ItemKind::Array;
    results += it.kind == ItemKind::Result;
    if (it.kind == ItemKind::Source || it.kind == ItemKind::Destination || it.kind == ItemKind::InPlace) {
      ++sides;
      if (it.side.planes < 1 || it.side.planes > kMaxPlanes) return false;
      // expectedOf and assemble emit two pointer and step pairs for this form whatever planes
      // says, so another count would set the memory layout and the arguments at odds.
      if (it.side.form == Form::TwoPlane && it.side.planes != 2) return false;
    }
    // The harness takes a value's index modulo count, so an empty list would divide by zero.
    if (it.kind == ItemKind::Param && (it.param.count < 1 || it.param.count > 8)) return false;
    // assemble copies count values into a fixed-size row of ArgStore.
    if (it.kind == ItemKind::Array && (it.array.count < 1 || it.array.count > kMaxArrayValues)) return false;
  }
  return params <= kMaxParams && sides <= kMaxSides && arrays <= kMaxArrays && results <= kMaxResults;
}

}  // namespace

int Export::paramCount() const {
  int n = 0;
  for (const Item& it : items) n += it.kind == ItemKind::Param;
  return n;
}

// Copies each entry, as the elements of an initializer list are const, then sets the family on the
// copy. Only the pointer to the name is kept, so the name must outlive the registry, as a string
// literal does.
Family::Family(const char* name, std::initializer_list<Export> exports) {
  for (const Export& e : exports) {
    registry().push_back(e);
    registry().back().family = name;
  }
}

std::string describeMismatch(const Export& e) {
  std::string s = std::string(e.name) + ": the description does not fit the function.\n  function:    ";
  for (size_t i = 0; i < e.signature.size(); ++i) s += (i ? ", " : "") + ctypeText(e.signature[i]);
  s += "\n  description: ";
  const std::vector<Expected> x = expectedOf(e);
  for (size_t i = 0; i < x.size(); ++i) {
    s += i ? ", " : "";
    s += x[i].what;
    // Flagged arguments show their name alone, since t does not say which types they accept.
    if (!x[i].steps48 && !x[i].size3264 && !x[i].anyBytes) s += " (" + ctypeText(x[i].t) + ")";
  }
  return s + "\n";
}

// Call this only once every Family is built: the sort and the checks run once, so a later entry
// would land unsorted and unchecked. It could also move the vector's storage and leave pointers
// from findExport dangling.
const std::vector<Export>& allExports() {
  static const bool checked = [] {
    std::vector<Export>& r = registry();
    // Sorting makes equal names neighbours for the test below, and the table check in hashes.cpp
    // runs a binary search on this order without sorting again.
    std::sort(r.begin(), r.end(), [](const Export& a, const Export& b) { return std::strcmp(a.name, b.name) < 0; });
    bool ok = true;
    for (size_t i = 0; i < r.size(); ++i) {
      if (i > 0 && std::strcmp(r[i - 1].name, r[i].name) == 0) {
        std::fprintf(stderr, "%s is in the table twice (families %s and %s)\n", r[i].name, r[i - 1].family,
                     r[i].family);
        ok = false;
      }
      if (!consistent(r[i])) {
        std::fputs(describeMismatch(r[i]).c_str(), stderr);
        ok = false;
      }
    }
    // Exits after the loop, so that one run reports every bad entry.
    if (!ok) std::exit(2);
    return true;
  }();
  (void)checked;
  return registry();
}

const Export* findExport(const std::string& name) {
  for (const Export& e : allExports())
    if (name == e.name) return &e;
  return nullptr;
}

// The position in this list is the index into the sides that assemble reads, so callers fill them
// in this order. The pointers lead into e.items and are valid only as long as it is.
std::vector<const Item*> imageItems(const Export& e) {
  std::vector<const Item*> out;
  for (const Item& it : e.items)
    if (it.kind == ItemKind::Source || it.kind == ItemKind::Destination || it.kind == ItemKind::InPlace)
      out.push_back(&it);
  return out;
}

// Pointer arrays, step arrays and array values are written into store and the slots point there,
// so store must stay alive and in place until the call returns. Each kind of item has its own
// counter, while n counts arguments: a two-plane side advances side by 1 and n by 4.
void assemble(const Export& e, const CallValues& v, const SideRef* sides, ArgStore& store) {
  int n = 0, side = 0, pk = 0, ak = 0, rk = 0;
  // With 32-bit samples and steps in elements, -64 bytes becomes -16. The division drops any
  // remainder, so byte steps must be multiples of the sample size.
  auto stepOf = [](const Side& s, int64_t bytes) {
    return s.stepInElements ? bytes / sampleBytes(s.sample) : bytes;
  };
  for (const Item& it : e.items) {
    switch (it.kind) {
      case ItemKind::Source:
      case ItemKind::Destination:
      case ItemKind::InPlace: {
        const Side& s = it.side;
        const SideRef& r = sides[side];
        if (s.form == Form::Pixels) {
          store.slots[n++].p = r.planes[0].origin;
          if (s.steps != Steps::None) store.slots[n++].i = stepOf(s, r.planes[0].step);
        } else if (s.form == Form::Planes) {
          for (int p = 0; p < s.planes; ++p) store.planePointers[side][p] = r.planes[p].origin;
          store.slots[n++].p = r.arrayNull ? nullptr : store.planePointers[side];
          // Only plane 0's step is passed, so the caller must lay out all planes with the same
          // one.
          if (s.steps == Steps::Shared) store.slots[n++].i = stepOf(s, r.planes[0].step);
          if (s.steps == Steps::PerPlane) {
            for (int p = 0; p < s.planes; ++p) {
              store.steps64[side][p] = stepOf(s, r.planes[p].step);
              // Both widths are filled because matches accepts either; a step outside the 32-bit
              // range does not survive this copy.
              store.steps32[side][p] = int32_t(store.steps64[side][p]);
            }
            Slot& sl = store.slots[n++];
            sl.p = r.stepsNull ? nullptr : store.steps32[side];
            sl.p64 = r.stepsNull ? nullptr : store.steps64[side];
          }
        } else {
          for (int p = 0; p < 2; ++p) {
            store.slots[n++].p = r.planes[p].origin;
            store.slots[n++].i = stepOf(s, r.planes[p].step);
          }
        }
        ++side;
        break;
      }
      case ItemKind::Roi:
        store.slots[n++].r = RoiRectL{0, 0, v.args.width, v.args.height};
        break;
      case ItemKind::Param:
        // Floating values come from args and integers from rawParams, so a caller must fill both
        // at the same index.
        if (sampleIsFloat(it.param.type))
          store.slots[n++].d = v.args.params[pk];
        else
          store.slots[n++].i = v.rawParams[pk];
        ++pk;
        break;
      case ItemKind::Array: {
        for (int k = 0; k < it.array.count; ++k) {
          store.floats[ak][k] = float(v.arrayValues[ak][k]);
          store.doubles[ak][k] = v.arrayValues[ak][k];
        }
        const void* p = it.array.type == Sample::F64 ? static_cast<const void*>(store.doubles[ak])
                                                     : static_cast<const void*>(store.floats[ak]);
        store.slots[n++].p = v.arrayNull[ak] ? nullptr : p;
        ++ak;
        break;
      }
      case ItemKind::Scratch:
        store.slots[n++].p = v.scratch;
        break;
      case ItemKind::Result:
        store.slots[n++].p = v.results[rk++];
        break;
    }
  }
  store.count = n;
}

}  // namespace zorcc::identity
