// The table of every export: how each one's arguments are shaped, so that one
// description drives both the identity harness (fixed calls, one hash per
// export, compared between platforms) and the fuzz target (decoded calls with
// buffers sized exactly as the arguments describe).
//
// An export is described by its items in argument order: image sides
// (sources, destinations, in-place images), the region size, parameters,
// coefficient arrays and scratch buffers. Each item stands for the C
// arguments it takes (a pixel-order side is a pointer and a step, a two-plane
// side two of each, ...). The table checks every description against the
// C signature of its function when it is first used and refuses a mismatch.
// See README.md beside this file for how a family adds its exports.
#pragma once

#include <zorcc.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace zorcc::identity {

// ---------------------------------------------------------------------------
// Argument shapes
// ---------------------------------------------------------------------------

// Sample types of images, parameters and arrays.
enum class Sample : uint8_t { U8, S8, U16, S16, U32, S32, F32, F64 };

constexpr int sampleBytes(Sample s) {
  switch (s) {
    case Sample::U8:
    case Sample::S8: return 1;
    case Sample::U16:
    case Sample::S16: return 2;
    case Sample::U32:
    case Sample::S32:
    case Sample::F32: return 4;
    case Sample::F64: return 8;
  }
  return 1;
}
constexpr bool sampleIsFloat(Sample s) { return s == Sample::F32 || s == Sample::F64; }
constexpr bool sampleIsSigned(Sample s) {
  return s == Sample::S8 || s == Sample::S16 || s == Sample::S32 || sampleIsFloat(s);
}

// A count along one axis of a plane from the region's width or height n:
// mul * floor(n / div), or mul * ceil(n / div) with up; 0 for n <= 0.
struct Axis {
  int32_t mul = 1;
  int32_t div = 1;
  bool up = false;
  constexpr int64_t of(int64_t n) const {
    if (n <= 0) return 0;
    return int64_t(mul) * (up ? (n + div - 1) / div : n / div);
  }
};

// The values of one call that decide what its planes cover.
inline constexpr int kMaxParams = 8;
struct CallArgs {
  int64_t width = 0;
  int64_t height = 0;
  double params[kMaxParams] = {};  // the export's parameters, in argument order
};

// What one plane of a call may touch: rows [rowBegin, rowEnd) counted from
// the region's first row (negative: rows above it) and samples
// [sampleBegin, sampleEnd) of each row counted from the region's first
// sample. Empty when either range is empty.
struct PlaneExtent {
  int64_t rowBegin = 0;
  int64_t rowEnd = 0;
  int64_t sampleBegin = 0;
  int64_t sampleEnd = 0;
  constexpr bool empty() const { return rowEnd <= rowBegin || sampleEnd <= sampleBegin; }
};
using ExtentFn = PlaneExtent (*)(const CallArgs&, int plane);

// How the planes of a side are passed.
enum class Form : uint8_t {
  Pixels,    // one pointer (and a step): interleaved samples
  Planes,    // an array of plane pointers (and one step or an array of steps)
  TwoPlane,  // luma pointer and step, then chroma pointer and step
};
enum class Steps : uint8_t {
  Shared,    // one step for every plane of the side
  PerPlane,  // Planes: an array of steps; TwoPlane: one step after each pointer
  None,      // no step: rows are packed (the step is the row's bytes)
};

inline constexpr int kMaxPlanes = 4;

// One image side of a call.
struct Side {
  Form form = Form::Pixels;
  Sample sample = Sample::U8;
  int8_t planes = 1;
  Steps steps = Steps::Shared;
  bool stepInElements = false;  // steps count samples, not bytes
  bool anyByteStep = false;     // the fuzz target may pass steps that are not whole samples
  Axis cols[kMaxPlanes] = {};   // samples of a row, from the width
  Axis rows[kMaxPlanes] = {};   // rows, from the height
  ExtentFn extent = nullptr;    // replaces cols and rows where set
  double lo = 0, hi = 0;        // range of generated source values (lo == hi: the type's default)

  // The same side with another sample type.
  constexpr Side as(Sample s) const {
    Side r = *this;
    r.sample = s;
    return r;
  }
  // The same side with steps counted in samples.
  constexpr Side inElements() const {
    Side r = *this;
    r.stepInElements = true;
    return r;
  }
  // The same side of multi-byte samples taking byte steps that are not whole
  // samples (which move its rows off sample boundaries); without it the fuzz
  // target passes such sides whole-sample steps only.
  constexpr Side anyStep() const {
    Side r = *this;
    r.anyByteStep = true;
    return r;
  }
  // The same side whose planes cover what `fn` says.
  constexpr Side covering(ExtentFn fn) const {
    Side r = *this;
    r.extent = fn;
    return r;
  }
  // The same side with source values drawn from [lo, hi].
  constexpr Side values(double l, double h) const {
    Side r = *this;
    r.lo = l;
    r.hi = h;
    return r;
  }
  PlaneExtent extentOf(const CallArgs& a, int plane) const {
    if (extent) return extent(a, plane);
    return PlaneExtent{0, rows[plane].of(a.height), 0, cols[plane].of(a.width)};
  }
};

// A scalar parameter: its type and the values worth calling with (the
// identity harness takes them in turn, the fuzz target mostly picks one of
// them and otherwise any value of the type).
struct Param {
  Sample type = Sample::U8;
  int8_t count = 0;
  double values[8] = {};
};

// A pointer to a read-only array of coefficients, which may be null where
// `nullable` says so.
struct ArraySpec {
  Sample type = Sample::F32;
  int8_t count = 0;
  bool nullable = false;
  double lo = 0, hi = 1;  // range of the values of the identity calls
};

// A caller-owned scratch buffer of the bytes `size` reports for the call (0 or
// below: the call needs none and the pointer may be null).
using ScratchSizeFn = int64_t (*)(const CallArgs&);

enum class ItemKind : uint8_t { Source, Destination, InPlace, Roi, Param, Array, Scratch, Result };

struct Item {
  ItemKind kind = ItemKind::Roi;
  Side side{};
  zorcc::identity::Param param{};
  ArraySpec array{};
  ScratchSizeFn scratch = nullptr;
  Sample result = Sample::S32;
};

constexpr Item src(const Side& s) { return Item{ItemKind::Source, s, {}, {}, nullptr}; }
constexpr Item dst(const Side& s) { return Item{ItemKind::Destination, s, {}, {}, nullptr}; }
constexpr Item inPlace(const Side& s) { return Item{ItemKind::InPlace, s, {}, {}, nullptr}; }
constexpr Item param(const Param& p) { return Item{ItemKind::Param, {}, p, {}, nullptr}; }
constexpr Item array(const ArraySpec& a) { return Item{ItemKind::Array, {}, {}, a, nullptr}; }
constexpr Item scratch(ScratchSizeFn f) { return Item{ItemKind::Scratch, {}, {}, {}, f}; }
// A pointer to one value the call writes (a query's answer).
constexpr Item result(Sample s) { return Item{ItemKind::Result, {}, {}, {}, nullptr, s}; }
inline constexpr Item roi{ItemKind::Roi, {}, {}, {}, nullptr};

// ---------------------------------------------------------------------------
// C signatures
// ---------------------------------------------------------------------------

// What a C argument type is, as far as the descriptions can tell.
enum class CKind : uint8_t { Pointer, PointerToPointer, Int, Float, Size32, Size64, Rect32, Rect64, Other };
struct CType {
  CKind kind = CKind::Other;
  int8_t bytes = 0;  // of the value, or of the element a pointer addresses
  bool isSigned = false;
  bool isFloat = false;
  bool isConst = false;  // the addressed elements are read-only
};

template <typename E>
constexpr CType elementType(CKind kind) {
  using V = std::remove_cv_t<std::remove_all_extents_t<E>>;
  CType t{kind, 0, false, false, std::is_const_v<std::remove_all_extents_t<E>>};
  if constexpr (std::is_arithmetic_v<V>) {
    t.bytes = int8_t(sizeof(V));
    t.isSigned = std::is_signed_v<V>;
    t.isFloat = std::is_floating_point_v<V>;
  }
  return t;
}

template <typename T>
constexpr CType ctypeOf() {
  if constexpr (std::is_pointer_v<T>) {
    using P = std::remove_pointer_t<T>;
    if constexpr (std::is_pointer_v<std::remove_cv_t<P>>)
      return elementType<std::remove_pointer_t<std::remove_cv_t<P>>>(CKind::PointerToPointer);
    else
      return elementType<P>(CKind::Pointer);
  } else if constexpr (std::is_same_v<T, RoiSize>) {
    return CType{CKind::Size32};
  } else if constexpr (std::is_same_v<T, RoiSizeL>) {
    return CType{CKind::Size64};
  } else if constexpr (std::is_same_v<T, RoiRect>) {
    return CType{CKind::Rect32};
  } else if constexpr (std::is_same_v<T, RoiRectL>) {
    return CType{CKind::Rect64};
  } else if constexpr (std::is_floating_point_v<T>) {
    return CType{CKind::Float, int8_t(sizeof(T)), true, true, false};
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return CType{CKind::Int, int8_t(sizeof(T)), std::is_signed_v<T>, false, false};
  } else {
    return CType{CKind::Other};
  }
}

// One C argument of a call, in whichever member its type reads.
struct Slot {
  const void* p = nullptr;    // pointers; step arrays of 32-bit steps
  const void* p64 = nullptr;  // step arrays of 64-bit steps
  int64_t i = 0;
  double d = 0;
  RoiRectL r{};  // sizes (width, height) and rectangles
};

template <typename T>
T slotAs(const Slot& s) {
  if constexpr (std::is_pointer_v<T>) {
    using E = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_same_v<E, int64_t>)
      return reinterpret_cast<T>(const_cast<void*>(s.p64 ? s.p64 : s.p));
    else
      return reinterpret_cast<T>(const_cast<void*>(s.p));
  } else if constexpr (std::is_same_v<T, RoiSize>) {
    return RoiSize{int32_t(s.r.width), int32_t(s.r.height)};
  } else if constexpr (std::is_same_v<T, RoiSizeL>) {
    return RoiSizeL{s.r.width, s.r.height};
  } else if constexpr (std::is_same_v<T, RoiRect>) {
    return RoiRect{int32_t(s.r.x), int32_t(s.r.y), int32_t(s.r.width), int32_t(s.r.height)};
  } else if constexpr (std::is_same_v<T, RoiRectL>) {
    return s.r;
  } else if constexpr (std::is_floating_point_v<T>) {
    return T(s.d);
  } else {
    return T(s.i);
  }
}

using RawFn = void (*)();
using InvokeFn = StatusCode (*)(RawFn, const Slot*);

template <typename... A, size_t... I>
StatusCode invokeWith(RawFn raw, const Slot* s, std::index_sequence<I...>) {
  auto fn = reinterpret_cast<StatusCode (*)(A...)>(raw);
  return fn(slotAs<A>(s[I])...);
}
template <typename... A>
StatusCode invokeAs(RawFn raw, const Slot* s) {
  return invokeWith<A...>(raw, s, std::index_sequence_for<A...>{});
}

// ---------------------------------------------------------------------------
// Exports and families
// ---------------------------------------------------------------------------

// An export the descriptions cannot cover (a query without images): the
// identity harness hashes what `hash` returns, the fuzz target calls `fuzz`
// with its input bytes and expects it to abort on a fault.
struct Custom {
  uint64_t (*hash)() = nullptr;
  void (*fuzz)(const uint8_t* data, size_t size) = nullptr;
};

struct Export {
  const char* name = nullptr;
  const char* family = nullptr;
  RawFn fn = nullptr;
  InvokeFn invoke = nullptr;
  std::vector<CType> signature;
  std::span<const Item> items;  // static data of the family's file
  Custom custom{};

  int paramCount() const;
};

template <typename... A>
Export describe(const char* name, StatusCode (*fn)(A...), std::span<const Item> items) {
  Export e;
  e.name = name;
  e.fn = reinterpret_cast<RawFn>(fn);
  e.invoke = &invokeAs<A...>;
  e.signature = {ctypeOf<A>()...};
  e.items = items;
  return e;
}
inline Export describeCustom(const char* name, Custom c) {
  Export e;
  e.name = name;
  e.custom = c;
  return e;
}

// One entry of a family's table: the function and its items in argument order
// (constant data: no code runs to build them).
#define ZORCC_EXPORT(fn, ...)                                                  \
  ::zorcc::identity::describe(#fn, &fn, [] {                                   \
    static constexpr ::zorcc::identity::Item kItems[] = {__VA_ARGS__};         \
    return std::span<const ::zorcc::identity::Item>(kItems);                   \
  }())

// A family's exports, registered when the program starts.
struct Family {
  Family(const char* name, std::initializer_list<Export> exports);
};

// Every registered export, sorted by name; the first call checks every
// description against its C signature and exits with a message on a mismatch.
const std::vector<Export>& allExports();
const Export* findExport(const std::string& name);

// The descriptions' C arguments of an export's items, in order, as the
// expectation the signature is checked against (for messages).
std::string describeMismatch(const Export& e);

// ---------------------------------------------------------------------------
// Assembling a call
// ---------------------------------------------------------------------------

inline constexpr int kMaxArgs = 24;
inline constexpr int kMaxSides = 6;
inline constexpr int kMaxArrays = 4;
inline constexpr int kMaxArrayValues = 16;
inline constexpr int kMaxResults = 2;

// The memory of one plane: its region's first sample and its step in bytes.
struct PlaneRef {
  void* origin = nullptr;
  int64_t step = 0;
};
// The memory and pointers of one side as the call receives them.
struct SideRef {
  PlaneRef planes[kMaxPlanes];
  bool arrayNull = false;  // Planes: the plane-pointer array itself is null
  bool stepsNull = false;  // Planes with PerPlane steps: the step array is null
};

// Everything a call's arguments point at, beside the images themselves.
struct ArgStore {
  Slot slots[kMaxArgs];
  int count = 0;
  void* planePointers[kMaxSides][kMaxPlanes] = {};
  int32_t steps32[kMaxSides][kMaxPlanes] = {};
  int64_t steps64[kMaxSides][kMaxPlanes] = {};
  float floats[kMaxArrays][kMaxArrayValues] = {};
  double doubles[kMaxArrays][kMaxArrayValues] = {};
};

// The inputs of one call beside the sides' memory.
struct CallValues {
  CallArgs args;
  int64_t rawParams[kMaxParams] = {};  // integer parameters as passed (the low bits count)
  bool arrayNull[kMaxArrays] = {};
  double arrayValues[kMaxArrays][kMaxArrayValues] = {};
  void* scratch = nullptr;
  void* results[kMaxResults] = {};
};

// Fills `store` with the C arguments of a call of `e`: sides[k] for the k-th
// image item. Steps of a side with shared steps are those of its plane 0.
void assemble(const Export& e, const CallValues& v, const SideRef* sides, ArgStore& store);

inline StatusCode call(const Export& e, const ArgStore& store) { return e.invoke(e.fn, store.slots); }

// The image items of an export, in argument order.
std::vector<const Item*> imageItems(const Export& e);

}  // namespace zorcc::identity
