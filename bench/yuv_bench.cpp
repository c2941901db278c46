// RGB to and from analog YUV, every export at 1920x1080, items per second =
// pixels. Planes are 64-byte aligned with steps that are multiples of 64
// (1920 and its halves are, so the step-less entries' contiguous layout is
// the same memory).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "aligned_planes.h"
#include "zorcc.h"

namespace {

// Up to four planes, 64-byte aligned with steps that are multiples of 64.
using Planes = zorcc::bench::AlignedPlanes;

// A side's planes for a w x h image: bytes per pixel of each plane and
// whether the plane is subsampled horizontally (by 2) and vertically.
struct PlaneShape {
  // For packed 4:2:2 this is an average over the row, since two pixels share their chroma samples.
  int bytesPerPixel;
  // The row bytes and row count from these flags round up, so an odd size keeps a chroma sample
  // for its last column or row.
  bool halfWidth, halfHeight;
};
using Shape = std::vector<PlaneShape>;

const Shape kPixel3{{3, false, false}};
const Shape kPixel4{{4, false, false}};
// One plane holds luma and chroma together: two pixels take two luma and two chroma bytes, which
// is 2 bytes a pixel. halfWidth stays false because that average already includes the halved
// chroma.
const Shape kPacked422{{2, false, false}};
const Shape kPlanes3{{1, false, false}, {1, false, false}, {1, false, false}};
const Shape kPlanes4{{1, false, false}, {1, false, false}, {1, false, false}, {1, false, false}};
// A row of 1920 pixels takes 1920 + 960 + 960 = 3840 bytes over the three planes, as many as the
// packed form.
const Shape kPlanes422{{1, false, false}, {1, true, false}, {1, true, false}};
// At 1920x1080 the second and third planes are 960x540, so the image takes 1.5 bytes a pixel.
const Shape kPlanes420{{1, false, false}, {1, true, true}, {1, true, true}};

// Turns a shape into one pair per plane, bytes in a row and number of rows, in the order in which
// the calls index the plane pointers. For example, kPixel3 at 1920x1080 gives {5760, 1080}, and
// the second plane of kPlanes420 gives {960, 540}. The halves round up, so a width of 5 gives 3.
std::vector<Planes::Dims> dims(const Shape& s, int32_t w, int32_t h) {
  std::vector<Planes::Dims> out;
  for (const auto& p : s)
    out.push_back({int64_t(p.halfWidth ? (w + 1) / 2 : w) * p.bytesPerPixel, p.halfHeight ? (h + 1) / 2 : h});
  return out;
}

using Call = std::function<StatusCode(Planes& src, Planes& dst, RoiSize roi)>;

// One benchmark: the shapes set how much memory run allocates on each side, and the call decides
// which pointers and steps reach the export. The two must agree, or the export would work outside
// its planes.
struct Case {
  const char* name;
  // Points at one of the shape constants above; run reads it when the benchmark executes, so the
  // shape has to live as long as the program.
  const Shape* src;
  const Shape* dst;
  Call call;
};

// The calls follow the shapes: a single plane is passed as ptr[0], several as the pointer array.
// Planes of equal width share the one step, while subsampled sets need steps, one for each plane.
const Case kCases[] = {
    {"RGBToYUV_8u_C3R", &kPixel3, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV_8u_C3R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"RGBToYUV_8u_AC4R", &kPixel4, &kPixel4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV_8u_AC4R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"RGBToYUV_8u_C3P3R", &kPixel3, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV_8u_C3P3R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"RGBToYUV_8u_P3R", &kPlanes3, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV_8u_P3R(s.cptr, s.step, d.ptr, d.step, r); }},
    {"RGBToYUV_8u_AC4P4R", &kPixel4, &kPlanes4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV_8u_AC4P4R(s.cptr[0], s.step, d.ptr, d.step, r); }},
    {"YUVToRGB_8u_C3R", &kPixel3, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUVToRGB_8u_C3R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"YUVToRGB_8u_AC4R", &kPixel4, &kPixel4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUVToRGB_8u_AC4R(s.cptr[0], s.step, d.ptr[0], d.step, r); }},
    {"YUVToRGB_8u_C3C4R", &kPixel3, &kPixel4,
     [](Planes& s, Planes& d, RoiSize r) {
       // The pixel grows from 3 to 4 bytes, so source rows are 5760 bytes and destination rows
       // 7680.
       return zoriYUVToRGB_8u_C3C4R(s.cptr[0], s.step, d.ptr[0], d.step, r, 255);
     }},
    {"YUVToRGB_8u_P3C3R", &kPlanes3, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUVToRGB_8u_P3C3R(s.cptr, s.step, d.ptr[0], d.step, r); }},
    {"YUVToRGB_8u_P3R", &kPlanes3, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUVToRGB_8u_P3R(s.cptr, s.step, d.ptr, d.step, r); }},
    // 4:2:2. The step-less entries get contiguous planes (steps = widths).
    {"RGBToYUV422_8u_C3C2R", &kPixel3, &kPacked422,
     [](Planes& s, Planes& d, RoiSize r) {
       return zoriRGBToYUV422_8u_C3C2R(s.cptr[0], s.step, d.ptr[0], d.step, r);
     }},
    {"RGBToYUV422_8u_C3P3R", &kPixel3, &kPlanes422,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV422_8u_C3P3R(s.cptr[0], s.step, d.ptr, d.steps, r); }},
    {"RGBToYUV422_8u_C3P3", &kPixel3, &kPlanes422,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV422_8u_C3P3(s.cptr[0], d.ptr, r); }},
    {"RGBToYUV422_8u_P3R", &kPlanes3, &kPlanes422,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV422_8u_P3R(s.cptr, s.step, d.ptr, d.steps, r); }},
    {"RGBToYUV422_8u_P3", &kPlanes3, &kPlanes422,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV422_8u_P3(s.cptr, d.ptr, r); }},
    {"YUV422ToRGB_8u_C2C3R", &kPacked422, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) {
       return zoriYUV422ToRGB_8u_C2C3R(s.cptr[0], s.step, d.ptr[0], d.step, r);
     }},
    {"YUV422ToRGB_8u_P3R", &kPlanes422, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV422ToRGB_8u_P3R(s.cptr, s.steps, d.ptr, d.step, r); }},
    {"YUV422ToRGB_8u_P3C3R", &kPlanes422, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV422ToRGB_8u_P3C3R(s.cptr, s.steps, d.ptr[0], d.step, r); }},
    {"YUV422ToRGB_8u_P3AC4R", &kPlanes422, &kPixel4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV422ToRGB_8u_P3AC4R(s.cptr, s.steps, d.ptr[0], d.step, r); }},
    {"YUV422ToRGB_8u_P3", &kPlanes422, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV422ToRGB_8u_P3(s.cptr, d.ptr, r); }},
    {"YUV422ToRGB_8u_P3C3", &kPlanes422, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV422ToRGB_8u_P3C3(s.cptr, d.ptr[0], r); }},
    // 4:2:0.
    {"RGBToYUV420_8u_C3P3R", &kPixel3, &kPlanes420,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV420_8u_C3P3R(s.cptr[0], s.step, d.ptr, d.steps, r); }},
    {"RGBToYUV420_8u_C3P3", &kPixel3, &kPlanes420,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV420_8u_C3P3(s.cptr[0], d.ptr, r); }},
    {"RGBToYUV420_8u_P3R", &kPlanes3, &kPlanes420,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV420_8u_P3R(s.cptr, s.step, d.ptr, d.steps, r); }},
    {"RGBToYUV420_8u_P3", &kPlanes3, &kPlanes420,
     [](Planes& s, Planes& d, RoiSize r) { return zoriRGBToYUV420_8u_P3(s.cptr, d.ptr, r); }},
    {"BGRToYUV420_8u_AC4P3R", &kPixel4, &kPlanes420,
     [](Planes& s, Planes& d, RoiSize r) { return zoriBGRToYUV420_8u_AC4P3R(s.cptr[0], s.step, d.ptr, d.steps, r); }},
    {"YUV420ToRGB_8u_P3R", &kPlanes420, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV420ToRGB_8u_P3R(s.cptr, s.steps, d.ptr, d.step, r); }},
    {"YUV420ToRGB_8u_P3", &kPlanes420, &kPlanes3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV420ToRGB_8u_P3(s.cptr, d.ptr, r); }},
    {"YUV420ToRGB_8u_P3C3R", &kPlanes420, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV420ToRGB_8u_P3C3R(s.cptr, s.steps, d.ptr[0], d.step, r); }},
    {"YUV420ToRGB_8u_P3C3", &kPlanes420, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV420ToRGB_8u_P3C3(s.cptr, d.ptr[0], r); }},
    {"YUV420ToRGB_8u_P3AC4R", &kPlanes420, &kPixel4,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV420ToRGB_8u_P3AC4R(s.cptr, s.steps, d.ptr[0], d.step, r); }},
    {"YUV420ToBGR_8u_P3C3R", &kPlanes420, &kPixel3,
     [](Planes& s, Planes& d, RoiSize r) { return zoriYUV420ToBGR_8u_P3C3R(s.cptr, s.steps, d.ptr[0], d.step, r); }},
};

// Planes are built once, outside the timed loop, so allocation does not count towards the result.
// All iterations work on the same memory.
void run(benchmark::State& state, const Case& c, int32_t w, int32_t h) {
  Planes src(dims(*c.src, w, h), 1);
  Planes dst(dims(*c.dst, w, h), 2);
  const RoiSize roi{w, h};
  for (auto _ : state) {
    // Keeps the returned status in use, so the compiler cannot drop the call as having no effect.
    benchmark::DoNotOptimize(c.call(src, dst, roi));
    // Makes the compiler treat the written planes as observed, so stores are not removed or moved
    // out of the iteration.
    benchmark::ClobberMemory();
  }
  // Counts full-size pixels whatever the subsampling, so rates compare across formats. The cast
  // comes first because one iteration is 2,073,600 pixels and 1036 of them already exceed 32 bits
  // signed.
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

// The initializer runs for its side effect, registering the cases before main starts. It must stay
// below kCases, because objects in one source file are initialized in order of definition.
const bool kRegistered = [] {
  for (const Case& c : kCases) {
    const std::string name = std::string(c.name) + "/1920x1080";
    // Capturing c by reference is sound because it names an element of the static table, not a
    // loop copy. A new width needs care: 1000 would give chroma rows of 500 bytes, not a multiple
    // of 64, and the step-less entries would no longer match the aligned layout.
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) { run(s, c, 1920, 1080); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
