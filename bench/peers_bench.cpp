// Side by side with the peer libraries: every export that libyuv or OpenCV
// also does, with the peer's equivalent in the same program, at 1920x1080
// and 640x480, single-threaded. Contenders per job and size:
//
//   zorcc          our export
//   libyuv         libyuv with its default processor dispatch
//   libyuv_ssse3   libyuv with its processor flags limited to SSSE3
//   opencv         cv::cvtColor with one thread
//   libraw         LibRaw's demosaicing (the interpolation alone, manual time)
//   memcpy         memcpy of as many bytes as the conversion reads and writes
//                  ((source + destination) / 2 copied): the floor
//
// Each benchmark reports pixels per second; at the end the program prints a
// table of all jobs with the ratio of our speed to each peer's (above 1:
// ours is faster). This file holds the program's main() so that it can
// print that table.
#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

// --- Buffers ----------------------------------------------------------------

struct FreeDeleter {
  // The memory comes from std::aligned_alloc, so it has to go back through std::free; delete would
  // be undefined behaviour.
  void operator()(uint8_t* p) const { std::free(p); }
};

// One plane of random bytes, 64-byte aligned, the step rounded up to 64.
struct Plane {
  // Adding 63 before the division rounds up: 1921 bytes give a step of 1984, while 1920 is already
  // 30 * 64 and stays as it is.
  Plane(int64_t rowBytes, int64_t rows) : step(int32_t((rowBytes + 63) / 64 * 64)) {
    // At least one row is counted so that a plane with no rows still gets memory. The size is a
    // multiple of 64, as std::aligned_alloc requires for this alignment.
    const size_t bytes = size_t(step) * size_t(rows > 0 ? rows : 1);
    mem.reset(static_cast<uint8_t*>(std::aligned_alloc(64, bytes)));
    // The seed comes from the dimensions, so planes of equal size hold equal bytes, the two chroma
    // planes of a planar image among them. Filling destinations too means their pages are touched
    // before timing.
    zorcc::test::fillRandom(mem.get(), bytes, uint64_t(rowBytes * 31 + rows));
    p = mem.get();
  }
  // Owns the buffer; p is only a view of it and is valid as long as the Plane lives.
  std::unique_ptr<uint8_t, FreeDeleter> mem;
  uint8_t* p = nullptr;
  int32_t step = 0;
};

// Up to three planes, with pointer and step arrays as our planar exports
// take them.
struct Planes {
  std::vector<std::unique_ptr<Plane>> plane;
  // Slots that no plane fills stay null, with a step of 0.
  uint8_t* ptr[3] = {};
  const uint8_t* cptr[3] = {};
  int32_t step[3] = {};
  // Appends a plane and mirrors its pointer and step into the arrays at the same index. The arrays
  // have three slots and nothing checks the bound, so call it at most three times per object.
  void add(int64_t rowBytes, int64_t rows) {
    plane.push_back(std::make_unique<Plane>(rowBytes, rows));
    const size_t i = plane.size() - 1;
    ptr[i] = plane[i]->p;
    cptr[i] = plane[i]->p;
    step[i] = plane[i]->step;
  }
};

// How the chroma planes are reduced: not at all, in width only, or in both width and height.
enum class Sub { S444, S422, S420 };

// Pixel-order image: one plane of `bytesPerPixel` per pixel.
std::shared_ptr<Planes> pixels(int w, int h, int bytesPerPixel) {
  // Shared ownership lets a Runner keep its buffers alive after the factory returns. std::function
  // also needs a copyable callable, which a captured unique_ptr would prevent.
  auto p = std::make_shared<Planes>();
  p->add(int64_t(w) * bytesPerPixel, h);
  return p;
}
// Three planes Y, Cb, Cr (or R, G, B with S444).
std::shared_ptr<Planes> planar(int w, int h, Sub s) {
  auto p = std::make_shared<Planes>();
  // For 1920x1080 the chroma planes are 1920x1080 at 4:4:4, 960x1080 at 4:2:2 and 960x540 at
  // 4:2:0. The halving drops remainders, so subsampled sizes should be even.
  const int cw = s == Sub::S444 ? w : w / 2, ch = s == Sub::S420 ? h / 2 : h;
  p->add(w, h);
  p->add(cw, ch);
  p->add(cw, ch);
  return p;
}

// A random OpenCV matrix.
cv::Mat randomMat(int rows, int cols, int type) {
  cv::Mat m(rows, cols, type);
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), uint64_t(rows * 7 + cols));
  return m;
}

// --- Jobs -------------------------------------------------------------------

using Runner = std::function<void()>;
using Factory = Runner (*)(int w, int h);

// One row of the comparison: the same conversion built by up to three libraries. A null peer is
// simply not registered.
struct Job {
  const char* name;    // our export, without the prefix
  // This and the next field only set the size of the memcpy floor; the factories size their
  // buffers from their own template arguments. Subsampled formats give fractions: 4:2:0 has one
  // luma byte plus two quarter-size chroma planes, 1.5 in total.
  double srcBytesPerPixel;
  double dstBytesPerPixel;
  // A plain function pointer, which is why the factories are templates with everything fixed at
  // compile time, or lambdas without captures.
  Factory zorcc;
  Factory libyuv;  // null: libyuv has no equivalent
  Factory opencv;  // null: OpenCV has no equivalent
};

// --- Factories by argument shape ---------------------------------------------

Runner cvtColorRunner(cv::Mat src, cv::Mat dst, int code) {
  // Capturing the matrices by value copies only their headers; the pixels are reference counted
  // and live as long as the Runner. mutable is needed because cvtColor takes dst as an output.
  // Callers pass a dst of the final size and type, so the calls reuse its memory.
  return [src, dst, code]() mutable { cv::cvtColor(src, dst, code); };
}

// The chroma format matters only when twoPlane is false; the two-plane form is 4:2:0 whatever s
// says.
std::shared_ptr<Planes> planarOrTwoPlane(int w, int h, Sub s, bool twoPlane) {
  if (!twoPlane) return planar(w, h, s);
  auto p = std::make_shared<Planes>();
  p->add(w, h);
  // Interleaved chroma: half as many pairs as pixels across, two bytes each, makes a full w bytes
  // per row, on half the rows.
  p->add(w, h / 2);
  return p;
}

// Our encoders: pixels of `SrcBpp` bytes to planar (one shared step at
// 4:4:4, a step per plane otherwise) or two-plane 4:2:0.
template <auto Fn, int SrcBpp, Sub S>
Runner ourEncodePlanar(int w, int h) {
  auto s = pixels(w, h, SrcBpp);
  auto d = planar(w, h, S);
  // The 4:4:4 exports take one step for all planes, and step[0] stands for the three because the
  // planes are equally wide. Subsampled planes differ in width, so those exports take the step
  // array. The branch not chosen is discarded at compile time, as it would not fit the export's
  // signature.
  if constexpr (S == Sub::S444)
    return [=] { Fn(s->cptr[0], s->step[0], d->ptr, d->step[0], RoiSize{w, h}); };
  else
    return [=] { Fn(s->cptr[0], s->step[0], d->ptr, d->step, RoiSize{w, h}); };
}
// Luma and interleaved chroma go in as separate pointers, each with its own step, instead of as an
// array.
template <auto Fn, int SrcBpp>
Runner ourEncodeTwoPlane(int w, int h) {
  auto s = pixels(w, h, SrcBpp);
  auto d = planarOrTwoPlane(w, h, Sub::S420, true);
  return [=] { Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], d->ptr[1], d->step[1], RoiSize{w, h}); };
}

// Our decoders: planar or two-plane to pixels of `DstBpp` bytes, with an
// alpha value where the export takes one.
template <auto Fn, Sub S, int DstBpp>
Runner ourDecodePlanar(int w, int h) {
  auto s = planar(w, h, S);
  auto d = pixels(w, h, DstBpp);
  return [=] {
    // A lambda called on the spot, so that step can have a different type per format: one integer
    // for 4:4:4, a pointer to the step array otherwise. The check below relies on that exact type.
    const auto step = [&] {
      if constexpr (S == Sub::S444)
        return s->step[0];
      else
        return static_cast<const int32_t*>(s->step);
    }();
    // Asks the compiler whether the export accepts a trailing alpha byte and passes 255 if it
    // does. One template thus serves three- and four-channel outputs.
    if constexpr (std::is_invocable_v<decltype(Fn), const uint8_t* const*, decltype(step), uint8_t*, int32_t,
                                      RoiSize, uint8_t>)
      Fn(s->cptr, step, d->ptr[0], d->step[0], RoiSize{w, h}, uint8_t(255));
    else
      Fn(s->cptr, step, d->ptr[0], d->step[0], RoiSize{w, h});
  };
}
template <auto Fn, int DstBpp>
Runner ourDecodeTwoPlane(int w, int h) {
  auto s = planarOrTwoPlane(w, h, Sub::S420, true);
  auto d = pixels(w, h, DstBpp);
  return [=] {
    // The same test for an alpha argument as in ourDecodePlanar, here with the two-plane argument
    // list.
    if constexpr (std::is_invocable_v<decltype(Fn), const uint8_t*, int32_t, const uint8_t*, int32_t, uint8_t*,
                                      int32_t, RoiSize, uint8_t>)
      Fn(s->cptr[0], s->step[0], s->cptr[1], s->step[1], d->ptr[0], d->step[0], RoiSize{w, h}, uint8_t(255));
    else
      Fn(s->cptr[0], s->step[0], s->cptr[1], s->step[1], d->ptr[0], d->step[0], RoiSize{w, h});
  };
}

// libyuv: pixels to three planes or to NV12, and back.
template <auto Fn, int SrcBpp, Sub S>
Runner libyuvToPlanar(int w, int h) {
  auto s = pixels(w, h, SrcBpp);
  auto d = planar(w, h, S);
  // libyuv wants every plane's pointer and stride spelled out, then width and height as two
  // integers instead of a RoiSize. The buffers come from the same helpers as ours, so alignment,
  // steps and contents match.
  return [=] {
    Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], d->ptr[1], d->step[1], d->ptr[2], d->step[2], w, h);
  };
}
template <auto Fn, int SrcBpp>
Runner libyuvToTwoPlane(int w, int h) {
  auto s = pixels(w, h, SrcBpp);
  auto d = planarOrTwoPlane(w, h, Sub::S420, true);
  return [=] { Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], d->ptr[1], d->step[1], w, h); };
}
// The decoding direction of libyuvToPlanar: three planes in, one pixel image out, with no alpha
// argument to pass.
template <auto Fn, Sub S, int DstBpp>
Runner libyuvFromPlanar(int w, int h) {
  auto s = planar(w, h, S);
  auto d = pixels(w, h, DstBpp);
  return [=] {
    Fn(s->cptr[0], s->step[0], s->cptr[1], s->step[1], s->cptr[2], s->step[2], d->ptr[0], d->step[0], w, h);
  };
}
template <auto Fn, int DstBpp>
Runner libyuvFromTwoPlane(int w, int h) {
  auto s = planarOrTwoPlane(w, h, Sub::S420, true);
  auto d = pixels(w, h, DstBpp);
  return [=] { Fn(s->cptr[0], s->step[0], s->cptr[1], s->step[1], d->ptr[0], d->step[0], w, h); };
}
// libyuv's BT.709 4:4:4 decoder takes its constants as an argument.
Runner libyuvH444ToRGB24(int w, int h) {
  auto s = planar(w, h, Sub::S444);
  auto d = pixels(w, h, 3);
  return [=] {
    // Called directly instead of through libyuvFromPlanar, whose argument list has no place for
    // the constants pointer.
    libyuv::I444ToRGB24Matrix(s->cptr[0], s->step[0], s->cptr[1], s->step[1], s->cptr[2], s->step[2], d->ptr[0],
                              d->step[0], &libyuv::kYuvH709Constants, w, h);
  };
}

// OpenCV: interleaved pixels to its one-matrix 4:2:0 formats and back.
template <int Code, int SrcChannels>
Runner opencvTo420(int w, int h) {
  // OpenCV stacks luma and chroma in one single-channel matrix of h * 3 / 2 rows: 1620 for 1080,
  // of which the last 540 hold the chroma. The destination needs exactly this shape to be reused.
  return cvtColorRunner(randomMat(h, w, CV_8UC(SrcChannels)), cv::Mat(h * 3 / 2, w, CV_8UC1), Code);
}
template <int Code, int DstChannels>
Runner opencvFrom420(int w, int h) {
  return cvtColorRunner(randomMat(h * 3 / 2, w, CV_8UC1), cv::Mat(h, w, CV_8UC(DstChannels)), Code);
}
template <int Code, int DstChannels>
Runner opencvFrom422(int w, int h) {
  // Packed 4:2:2 is a two-channel matrix for OpenCV: each pixel has its own luma byte and one of
  // the two chroma bytes it shares with its neighbour.
  return cvtColorRunner(randomMat(h, w, CV_8UC2), cv::Mat(h, w, CV_8UC(DstChannels)), Code);
}

// Layout conversions: a side in one of these forms, with our arguments
// (pointer and step, pointer and step arrays, or luma and chroma pointers
// with their steps) or libyuv's (every plane with its stride).
enum class Form { Packed422, Planar422, Planar420, TwoPlane420 };

// Allocates either side of a layout conversion, so source and destination of the same form have
// the same geometry.
std::shared_ptr<Planes> makeForm(Form f, int w, int h) {
  switch (f) {
    case Form::Packed422: return pixels(w, h, 2);
    case Form::Planar422: return planar(w, h, Sub::S422);
    case Form::Planar420: return planar(w, h, Sub::S420);
    case Form::TwoPlane420: return planarOrTwoPlane(w, h, Sub::S420, true);
  }
  // Reached only for a value outside the enumeration; it gives every path a return value.
  return nullptr;
}

// Turns an image into the leading arguments of one of our exports, as a tuple for std::apply. The
// planar case hands over the arrays themselves, cast to the pointer types the exports declare.
template <Form F>
auto ourSource(const Planes& p) {
  if constexpr (F == Form::Packed422) return std::tuple(p.cptr[0], p.step[0]);
  else if constexpr (F == Form::TwoPlane420) return std::tuple(p.cptr[0], p.step[0], p.cptr[1], p.step[1]);
  else return std::tuple(static_cast<const uint8_t* const*>(p.cptr), static_cast<const int32_t*>(p.step));
}
// The writable counterpart of ourSource; a Form has to produce the same argument shape in both.
template <Form F>
auto ourDestination(Planes& p) {
  if constexpr (F == Form::Packed422) return std::tuple(p.ptr[0], p.step[0]);
  else if constexpr (F == Form::TwoPlane420) return std::tuple(p.ptr[0], p.step[0], p.ptr[1], p.step[1]);
  else return std::tuple(static_cast<uint8_t* const*>(p.ptr), static_cast<const int32_t*>(p.step));
}
// Differs from ourSource in the planar case, where libyuv gets three pointer and stride pairs, six
// arguments instead of two.
template <Form F>
auto libyuvSource(const Planes& p) {
  if constexpr (F == Form::Packed422) return std::tuple(p.cptr[0], int(p.step[0]));
  else if constexpr (F == Form::TwoPlane420) return std::tuple(p.cptr[0], int(p.step[0]), p.cptr[1], int(p.step[1]));
  else return std::tuple(p.cptr[0], int(p.step[0]), p.cptr[1], int(p.step[1]), p.cptr[2], int(p.step[2]));
}
template <Form F>
auto libyuvDestination(Planes& p) {
  if constexpr (F == Form::Packed422) return std::tuple(p.ptr[0], int(p.step[0]));
  else if constexpr (F == Form::TwoPlane420) return std::tuple(p.ptr[0], int(p.step[0]), p.ptr[1], int(p.step[1]));
  else return std::tuple(p.ptr[0], int(p.step[0]), p.ptr[1], int(p.step[1]), p.ptr[2], int(p.step[2]));
}

template <auto Fn, Form In, Form Out>
Runner ourLayout(int w, int h) {
  auto s = makeForm(In, w, h);
  auto d = makeForm(Out, w, h);
  // Joins source, destination and size into one argument list and calls the export with it. For
  // Packed422 to Planar422 that is pointer, step, pointer array, step array, RoiSize. A Form that
  // doesn't match the export's signature fails to compile.
  return [=] { std::apply(Fn, std::tuple_cat(ourSource<In>(*s), ourDestination<Out>(*d), std::tuple(RoiSize{w, h}))); };
}
template <auto Fn, Form In, Form Out>
Runner libyuvLayout(int w, int h) {
  auto s = makeForm(In, w, h);
  auto d = makeForm(Out, w, h);
  // The same joining with libyuv's argument shapes, ending in width and height as separate
  // integers.
  return [=] { std::apply(Fn, std::tuple_cat(libyuvSource<In>(*s), libyuvDestination<Out>(*d), std::tuple(w, h))); };
}
// libyuv permutes the bytes of every 4-byte group with ARGBShuffle: the
// exchanges between the packed 4:2:2 byte orders.
template <int B0, int B1, int B2, int B3>
Runner libyuvShuffle422(int w, int h) {
  auto s = pixels(w, h, 2);
  auto d = pixels(w, h, 2);
  // The pattern for one 4-byte group is repeated with offsets 4, 8 and 12 to fill the 16 bytes the
  // shuffle takes. <1, 0, 3, 2> swaps each luma byte with the chroma byte beside it; <0, 3, 2, 1>
  // exchanges the two chroma bytes. The table is static, so it outlives the factory call and the
  // lambda needs no copy.
  static const uint8_t kShuffle[16] = {B0, B1, B2, B3, B0 + 4, B1 + 4, B2 + 4, B3 + 4,
                                       B0 + 8, B1 + 8, B2 + 8, B3 + 8, B0 + 12, B1 + 12, B2 + 12, B3 + 12};
  // ARGBShuffle counts 4-byte pixels, and one such group holds two 4:2:2 pixels, so the width is
  // halved.
  return [=] { libyuv::ARGBShuffle(s->cptr[0], s->step[0], d->ptr[0], d->step[0], kShuffle, w / 2, h); };
}
// Packed 4:2:2 encoders and decoders.
template <auto Fn, int SrcBpp>
Runner ourEncodePacked(int w, int h) {
  auto s = pixels(w, h, SrcBpp);
  auto d = pixels(w, h, 2);
  return [=] { Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], RoiSize{w, h}); };
}
template <auto Fn, int DstBpp>
Runner ourDecodePacked(int w, int h) {
  auto s = pixels(w, h, 2);
  auto d = pixels(w, h, DstBpp);
  return [=] {
    // Four bytes per pixel is taken to mean that the export wants an alpha value, unlike the
    // planar decoders, which test the signature. A four-channel export without that argument would
    // not compile here.
    if constexpr (DstBpp == 4)
      Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], RoiSize{w, h}, uint8_t(255));
    else
      Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], RoiSize{w, h});
  };
}
// Covers any libyuv conversion between two single-plane images, with the pixel sizes given as
// template arguments.
template <auto Fn, int SrcBpp, int DstBpp>
Runner libyuvPixels(int w, int h) {
  auto s = pixels(w, h, SrcBpp);
  auto d = pixels(w, h, DstBpp);
  return [=] { Fn(s->cptr[0], s->step[0], d->ptr[0], d->step[0], w, h); };
}

// --- The jobs, family by family ----------------------------------------------
// Sources and destinations are 64-byte aligned with steps that are multiples
// of 64, so that every aligned path is taken. Where a peer does the same job
// in another channel order (BGRA for RGBA), the channel order is the only
// difference.

// RGB and BGR to and from YCbCr 4:4:4; packed 4:2:2 to gray.
const Job kJobs444[] = {
    {"RGBToYCbCr_8u_AC4P3R", 4, 3, ourEncodePlanar<zoriRGBToYCbCr_8u_AC4P3R, 4, Sub::S444>,
     libyuvToPlanar<libyuv::ARGBToI444, 4, Sub::S444>, nullptr},
    {"YCbCrToBGR_8u_P3C3R", 3, 3, ourDecodePlanar<zoriYCbCrToBGR_8u_P3C3R, Sub::S444, 3>,
     libyuvFromPlanar<libyuv::I444ToRGB24, Sub::S444, 3>, nullptr},
    {"YCbCrToBGR_8u_P3C4R", 3, 4, ourDecodePlanar<zoriYCbCrToBGR_8u_P3C4R, Sub::S444, 4>,
     libyuvFromPlanar<libyuv::I444ToARGB, Sub::S444, 4>, nullptr},
    {"YCbCrToRGB_8u_P3C3R", 3, 3, ourDecodePlanar<zoriYCbCrToRGB_8u_P3C3R, Sub::S444, 3>,
     libyuvFromPlanar<libyuv::I444ToRAW, Sub::S444, 3>, nullptr},
    {"YCbCrToRGB_8u_P3C4R", 3, 4, ourDecodePlanar<zoriYCbCrToRGB_8u_P3C4R, Sub::S444, 4>,
     libyuvFromPlanar<libyuv::I444ToABGR, Sub::S444, 4>, nullptr},
    {"YCbCrToBGR_709CSC_8u_P3C3R", 3, 3, ourDecodePlanar<zoriYCbCrToBGR_709CSC_8u_P3C3R, Sub::S444, 3>,
     libyuvH444ToRGB24, nullptr},
    {"YCbCrToBGR_709CSC_8u_P3C4R", 3, 4, ourDecodePlanar<zoriYCbCrToBGR_709CSC_8u_P3C4R, Sub::S444, 4>,
     libyuvFromPlanar<libyuv::H444ToARGB, Sub::S444, 4>, nullptr},
    {"YCbCr422ToGray_8u_C2C1R", 2, 1,
     [](int w, int h) -> Runner {
       // Written out here because no factory above covers packed input with a one-byte output. A
       // lambda without captures converts to the Factory pointer the table stores.
       auto s = pixels(w, h, 2);
       auto d = pixels(w, h, 1);
       return [=] { zoriYCbCr422ToGray_8u_C2C1R(s->cptr[0], s->step[0], d->ptr[0], d->step[0], {w, h}); };
     },
     [](int w, int h) -> Runner {
       auto s = pixels(w, h, 2);
       auto d = pixels(w, h, 1);
       return [=] { libyuv::YUY2ToY(s->cptr[0], s->step[0], d->ptr[0], d->step[0], w, h); };
     },
     [](int w, int h) -> Runner {
       // OpenCV's gray conversion reads the packed image as two channels and writes one.
       return cvtColorRunner(randomMat(h, w, CV_8UC2), cv::Mat(h, w, CV_8UC1), cv::COLOR_YUV2GRAY_YUY2);
     }},
};

// RGB and BGR to and from YCbCr and YCrCb 4:2:0. The YCrCb planar forms are
// the YCbCr ones with the chroma planes exchanged (libyuv) or YV12 (OpenCV).
const Job kJobs420[] = {
    {"BGRToYCbCr420_8u_C3P3R", 3, 1.5, ourEncodePlanar<zoriBGRToYCbCr420_8u_C3P3R, 3, Sub::S420>,
     libyuvToPlanar<libyuv::RGB24ToI420, 3, Sub::S420>, opencvTo420<cv::COLOR_BGR2YUV_I420, 3>},
    {"BGRToYCbCr420_8u_AC4P3R", 4, 1.5, ourEncodePlanar<zoriBGRToYCbCr420_8u_AC4P3R, 4, Sub::S420>,
     libyuvToPlanar<libyuv::ARGBToI420, 4, Sub::S420>, opencvTo420<cv::COLOR_BGRA2YUV_I420, 4>},
    {"BGRToYCbCr420_8u_AC4P2R", 4, 1.5, ourEncodeTwoPlane<zoriBGRToYCbCr420_8u_AC4P2R, 4>,
     libyuvToTwoPlane<libyuv::ARGBToNV12, 4>, nullptr},
    {"BGRToYCrCb420_8u_C3P3R", 3, 1.5, ourEncodePlanar<zoriBGRToYCrCb420_8u_C3P3R, 3, Sub::S420>,
     libyuvToPlanar<libyuv::RGB24ToI420, 3, Sub::S420>, opencvTo420<cv::COLOR_BGR2YUV_YV12, 3>},
    {"BGRToYCrCb420_8u_AC4P3R", 4, 1.5, ourEncodePlanar<zoriBGRToYCrCb420_8u_AC4P3R, 4, Sub::S420>,
     libyuvToPlanar<libyuv::ARGBToI420, 4, Sub::S420>, opencvTo420<cv::COLOR_BGRA2YUV_YV12, 4>},
    {"RGBToYCbCr420_8u_C3P3R", 3, 1.5, ourEncodePlanar<zoriRGBToYCbCr420_8u_C3P3R, 3, Sub::S420>,
     libyuvToPlanar<libyuv::RAWToI420, 3, Sub::S420>, opencvTo420<cv::COLOR_RGB2YUV_I420, 3>},
    {"RGBToYCbCr420_8u_C4P2R", 4, 1.5, ourEncodeTwoPlane<zoriRGBToYCbCr420_8u_C4P2R, 4>,
     libyuvToTwoPlane<libyuv::ABGRToNV12, 4>, nullptr},
    {"RGBToYCrCb420_8u_AC4P3R", 4, 1.5, ourEncodePlanar<zoriRGBToYCrCb420_8u_AC4P3R, 4, Sub::S420>,
     libyuvToPlanar<libyuv::ABGRToI420, 4, Sub::S420>, opencvTo420<cv::COLOR_RGBA2YUV_YV12, 4>},
    {"YCbCr420ToBGR_8u_P3C3R", 1.5, 3, ourDecodePlanar<zoriYCbCr420ToBGR_8u_P3C3R, Sub::S420, 3>,
     libyuvFromPlanar<libyuv::I420ToRGB24, Sub::S420, 3>, opencvFrom420<cv::COLOR_YUV2BGR_I420, 3>},
    {"YCbCr420ToRGB_8u_P3C3R", 1.5, 3, ourDecodePlanar<zoriYCbCr420ToRGB_8u_P3C3R, Sub::S420, 3>,
     libyuvFromPlanar<libyuv::I420ToRAW, Sub::S420, 3>, opencvFrom420<cv::COLOR_YUV2RGB_I420, 3>},
    {"YCbCr420ToBGR_8u_P3C4R", 1.5, 4, ourDecodePlanar<zoriYCbCr420ToBGR_8u_P3C4R, Sub::S420, 4>,
     libyuvFromPlanar<libyuv::I420ToARGB, Sub::S420, 4>, opencvFrom420<cv::COLOR_YUV2BGRA_I420, 4>},
    {"YCbCr420ToBGR_709CSC_8u_P3C3R", 1.5, 3, ourDecodePlanar<zoriYCbCr420ToBGR_709CSC_8u_P3C3R, Sub::S420, 3>,
     libyuvFromPlanar<libyuv::H420ToRGB24, Sub::S420, 3>, nullptr},
    {"YCbCr420ToBGR_8u_P2C3R", 1.5, 3, ourDecodeTwoPlane<zoriYCbCr420ToBGR_8u_P2C3R, 3>,
     libyuvFromTwoPlane<libyuv::NV12ToRGB24, 3>, opencvFrom420<cv::COLOR_YUV2BGR_NV12, 3>},
    {"YCbCr420ToBGR_8u_P2C4R", 1.5, 4, ourDecodeTwoPlane<zoriYCbCr420ToBGR_8u_P2C4R, 4>,
     libyuvFromTwoPlane<libyuv::NV12ToARGB, 4>, opencvFrom420<cv::COLOR_YUV2BGRA_NV12, 4>},
    {"YCbCr420ToRGB_8u_P2C3R", 1.5, 3, ourDecodeTwoPlane<zoriYCbCr420ToRGB_8u_P2C3R, 3>,
     libyuvFromTwoPlane<libyuv::NV12ToRAW, 3>, opencvFrom420<cv::COLOR_YUV2RGB_NV12, 3>},
    {"YCbCr420ToRGB_8u_P2C4R", 1.5, 4, ourDecodeTwoPlane<zoriYCbCr420ToRGB_8u_P2C4R, 4>,
     libyuvFromTwoPlane<libyuv::NV12ToABGR, 4>, opencvFrom420<cv::COLOR_YUV2RGBA_NV12, 4>},
    {"YCrCb420ToBGR_8u_P2C3R", 1.5, 3, ourDecodeTwoPlane<zoriYCrCb420ToBGR_8u_P2C3R, 3>,
     libyuvFromTwoPlane<libyuv::NV21ToRGB24, 3>, opencvFrom420<cv::COLOR_YUV2BGR_NV21, 3>},
    {"YCrCb420ToBGR_8u_P2C4R", 1.5, 4, ourDecodeTwoPlane<zoriYCrCb420ToBGR_8u_P2C4R, 4>,
     libyuvFromTwoPlane<libyuv::NV21ToARGB, 4>, opencvFrom420<cv::COLOR_YUV2BGRA_NV21, 4>},
    {"YCrCb420ToRGB_8u_P2C3R", 1.5, 3, ourDecodeTwoPlane<zoriYCrCb420ToRGB_8u_P2C3R, 3>,
     libyuvFromTwoPlane<libyuv::NV21ToRAW, 3>, opencvFrom420<cv::COLOR_YUV2RGB_NV21, 3>},
    {"YCrCb420ToRGB_8u_P2C4R", 1.5, 4, ourDecodeTwoPlane<zoriYCrCb420ToRGB_8u_P2C4R, 4>,
     libyuvFromTwoPlane<libyuv::NV21ToABGR, 4>, opencvFrom420<cv::COLOR_YUV2RGBA_NV21, 4>},
    {"YCrCb420ToRGB_8u_P3C4R", 1.5, 4, ourDecodePlanar<zoriYCrCb420ToRGB_8u_P3C4R, Sub::S420, 4>,
     libyuvFromPlanar<libyuv::I420ToABGR, Sub::S420, 4>, opencvFrom420<cv::COLOR_YUV2RGBA_YV12, 4>},
    {"YCrCb420ToBGR_Filter_8u_P3C4R", 1.5, 4, ourDecodePlanar<zoriYCrCb420ToBGR_Filter_8u_P3C4R, Sub::S420, 4>,
     libyuvFromPlanar<libyuv::I420ToARGB, Sub::S420, 4>, opencvFrom420<cv::COLOR_YUV2BGRA_YV12, 4>},
};

// RGB and BGR to and from YCbCr 4:2:2: packed YCbCr422 (YUY2), YCrCb422
// (YVYU), CbYCr422 (UYVY) and planar.
const Job kJobs422[] = {
    {"BGRToYCbCr422_8u_AC4C2R", 4, 2, ourEncodePacked<zoriBGRToYCbCr422_8u_AC4C2R, 4>,
     libyuvPixels<libyuv::ARGBToYUY2, 4, 2>, nullptr},
    {"BGRToYCbCr422_8u_AC4P3R", 4, 2, ourEncodePlanar<zoriBGRToYCbCr422_8u_AC4P3R, 4, Sub::S422>,
     libyuvToPlanar<libyuv::ARGBToI422, 4, Sub::S422>, nullptr},
    {"BGRToCbYCr422_8u_AC4C2R", 4, 2, ourEncodePacked<zoriBGRToCbYCr422_8u_AC4C2R, 4>,
     libyuvPixels<libyuv::ARGBToUYVY, 4, 2>, nullptr},
    {"YCbCr422ToBGR_8u_C2C3R", 2, 3, ourDecodePacked<zoriYCbCr422ToBGR_8u_C2C3R, 3>, nullptr,
     opencvFrom422<cv::COLOR_YUV2BGR_YUY2, 3>},
    {"YCbCr422ToRGB_8u_C2C3R", 2, 3, ourDecodePacked<zoriYCbCr422ToRGB_8u_C2C3R, 3>, nullptr,
     opencvFrom422<cv::COLOR_YUV2RGB_YUY2, 3>},
    {"YCbCr422ToBGR_8u_C2C4R", 2, 4, ourDecodePacked<zoriYCbCr422ToBGR_8u_C2C4R, 4>,
     libyuvPixels<libyuv::YUY2ToARGB, 2, 4>, opencvFrom422<cv::COLOR_YUV2BGRA_YUY2, 4>},
    {"YCbCr422ToRGB_8u_C2C4R", 2, 4, ourDecodePacked<zoriYCbCr422ToRGB_8u_C2C4R, 4>,
     libyuvPixels<libyuv::YUY2ToARGB, 2, 4>, opencvFrom422<cv::COLOR_YUV2RGBA_YUY2, 4>},
    {"YCrCb422ToBGR_8u_C2C3R", 2, 3, ourDecodePacked<zoriYCrCb422ToBGR_8u_C2C3R, 3>, nullptr,
     opencvFrom422<cv::COLOR_YUV2BGR_YVYU, 3>},
    {"YCrCb422ToRGB_8u_C2C3R", 2, 3, ourDecodePacked<zoriYCrCb422ToRGB_8u_C2C3R, 3>, nullptr,
     opencvFrom422<cv::COLOR_YUV2RGB_YVYU, 3>},
    {"YCrCb422ToBGR_8u_C2C4R", 2, 4, ourDecodePacked<zoriYCrCb422ToBGR_8u_C2C4R, 4>, nullptr,
     opencvFrom422<cv::COLOR_YUV2BGRA_YVYU, 4>},
    {"YCrCb422ToRGB_8u_C2C4R", 2, 4, ourDecodePacked<zoriYCrCb422ToRGB_8u_C2C4R, 4>, nullptr,
     opencvFrom422<cv::COLOR_YUV2RGBA_YVYU, 4>},
    {"CbYCr422ToBGR_8u_C2C4R", 2, 4, ourDecodePacked<zoriCbYCr422ToBGR_8u_C2C4R, 4>,
     libyuvPixels<libyuv::UYVYToARGB, 2, 4>, opencvFrom422<cv::COLOR_YUV2BGRA_UYVY, 4>},
    {"CbYCr422ToRGB_8u_C2C3R", 2, 3, ourDecodePacked<zoriCbYCr422ToRGB_8u_C2C3R, 3>, nullptr,
     opencvFrom422<cv::COLOR_YUV2RGB_UYVY, 3>},
    {"YCbCr422ToBGR_8u_P3C3R", 2, 3, ourDecodePlanar<zoriYCbCr422ToBGR_8u_P3C3R, Sub::S422, 3>,
     libyuvFromPlanar<libyuv::I422ToRGB24, Sub::S422, 3>, nullptr},
    {"YCbCr422ToRGB_8u_P3C3R", 2, 3, ourDecodePlanar<zoriYCbCr422ToRGB_8u_P3C3R, Sub::S422, 3>,
     libyuvFromPlanar<libyuv::I422ToRAW, Sub::S422, 3>, nullptr},
};

// Layout conversions (libyuv only). Going to 4:2:0 libyuv averages the two
// rows' chroma where ours keeps one; going from 4:2:0 to planar 4:2:2 it
// interpolates rows where ours repeats them (the filtered export
// interpolates too).
using enum Form;
// OpenCV has no entry in this family. Where our export also exchanges Cb and Cr, libyuv is often
// given the plain order, as with YCrCb422ToYCbCr422_8u_C2P3R against YUY2ToI422. The same number
// of bytes moves either way, so the speeds compare, but the outputs are not byte for byte equal.
const Job kJobsLayout[] = {
    {"CbYCr422ToYCbCr422_8u_C2P3R", 2, 2, ourLayout<zoriCbYCr422ToYCbCr422_8u_C2P3R, Packed422, Planar422>,
     libyuvLayout<libyuv::UYVYToI422, Packed422, Planar422>, nullptr},
    {"CbYCr422ToYCbCr422_8u_C2R", 2, 2, ourLayout<zoriCbYCr422ToYCbCr422_8u_C2R, Packed422, Packed422>,
     libyuvShuffle422<1, 0, 3, 2>, nullptr},
    {"YCbCr422ToCbYCr422_8u_C2R", 2, 2, ourLayout<zoriYCbCr422ToCbYCr422_8u_C2R, Packed422, Packed422>,
     libyuvShuffle422<1, 0, 3, 2>, nullptr},
    {"YCbCr422ToYCrCb422_8u_C2R", 2, 2, ourLayout<zoriYCbCr422ToYCrCb422_8u_C2R, Packed422, Packed422>,
     libyuvShuffle422<0, 3, 2, 1>, nullptr},
    {"YCbCr422ToCbYCr422_8u_P3C2R", 2, 2, ourLayout<zoriYCbCr422ToCbYCr422_8u_P3C2R, Planar422, Packed422>,
     libyuvLayout<libyuv::I422ToUYVY, Planar422, Packed422>, nullptr},
    {"YCbCr422ToYCrCb422_8u_P3C2R", 2, 2, ourLayout<zoriYCbCr422ToYCrCb422_8u_P3C2R, Planar422, Packed422>,
     libyuvLayout<libyuv::I422ToYUY2, Planar422, Packed422>, nullptr},
    {"YCbCr422_8u_C2P3R", 2, 2, ourLayout<zoriYCbCr422_8u_C2P3R, Packed422, Planar422>,
     libyuvLayout<libyuv::YUY2ToI422, Packed422, Planar422>, nullptr},
    {"YCbCr422_8u_P3C2R", 2, 2, ourLayout<zoriYCbCr422_8u_P3C2R, Planar422, Packed422>,
     libyuvLayout<libyuv::I422ToYUY2, Planar422, Packed422>, nullptr},
    {"YCrCb422ToYCbCr422_8u_C2P3R", 2, 2, ourLayout<zoriYCrCb422ToYCbCr422_8u_C2P3R, Packed422, Planar422>,
     libyuvLayout<libyuv::YUY2ToI422, Packed422, Planar422>, nullptr},
    {"YCbCr422ToYCbCr420_8u_C2P3R", 2, 1.5, ourLayout<zoriYCbCr422ToYCbCr420_8u_C2P3R, Packed422, Planar420>,
     libyuvLayout<libyuv::YUY2ToI420, Packed422, Planar420>, nullptr},
    {"YCbCr422ToYCbCr420_8u_C2P2R", 2, 1.5, ourLayout<zoriYCbCr422ToYCbCr420_8u_C2P2R, Packed422, TwoPlane420>,
     libyuvLayout<libyuv::YUY2ToNV12, Packed422, TwoPlane420>, nullptr},
    {"CbYCr422ToYCbCr420_8u_C2P3R", 2, 1.5, ourLayout<zoriCbYCr422ToYCbCr420_8u_C2P3R, Packed422, Planar420>,
     libyuvLayout<libyuv::UYVYToI420, Packed422, Planar420>, nullptr},
    {"CbYCr422ToYCbCr420_8u_C2P2R", 2, 1.5, ourLayout<zoriCbYCr422ToYCbCr420_8u_C2P2R, Packed422, TwoPlane420>,
     libyuvLayout<libyuv::UYVYToNV12, Packed422, TwoPlane420>, nullptr},
    {"YCbCr422ToYCbCr420_8u_P3R", 2, 1.5, ourLayout<zoriYCbCr422ToYCbCr420_8u_P3R, Planar422, Planar420>,
     libyuvLayout<libyuv::I422ToI420, Planar422, Planar420>, nullptr},
    {"YCbCr422ToYCbCr420_8u_P3P2R", 2, 1.5, ourLayout<zoriYCbCr422ToYCbCr420_8u_P3P2R, Planar422, TwoPlane420>,
     libyuvLayout<libyuv::I422ToNV21, Planar422, TwoPlane420>, nullptr},
    {"YCbCr420ToYCbCr422_8u_P3R", 1.5, 2, ourLayout<zoriYCbCr420ToYCbCr422_8u_P3R, Planar420, Planar422>,
     libyuvLayout<libyuv::I420ToI422, Planar420, Planar422>, nullptr},
    {"YCrCb420ToYCbCr422_8u_P3C2R", 1.5, 2, ourLayout<zoriYCrCb420ToYCbCr422_8u_P3C2R, Planar420, Packed422>,
     libyuvLayout<libyuv::I420ToYUY2, Planar420, Packed422>, nullptr},
    {"YCrCb420ToCbYCr422_8u_P3C2R", 1.5, 2, ourLayout<zoriYCrCb420ToCbYCr422_8u_P3C2R, Planar420, Packed422>,
     libyuvLayout<libyuv::I420ToUYVY, Planar420, Packed422>, nullptr},
    {"YCbCr420ToYCbCr422_Filter_8u_P3R", 1.5, 2,
     ourLayout<zoriYCbCr420ToYCbCr422_Filter_8u_P3R, Planar420, Planar422>,
     libyuvLayout<libyuv::I420ToI422, Planar420, Planar422>, nullptr},
    {"YCbCr420_8u_P2P3R", 1.5, 1.5, ourLayout<zoriYCbCr420_8u_P2P3R, TwoPlane420, Planar420>,
     libyuvLayout<libyuv::NV12ToI420, TwoPlane420, Planar420>, nullptr},
    {"YCbCr420_8u_P3P2R", 1.5, 1.5, ourLayout<zoriYCbCr420_8u_P3P2R, Planar420, TwoPlane420>,
     libyuvLayout<libyuv::I420ToNV12, Planar420, TwoPlane420>, nullptr},
    {"YCbCr420ToYCrCb420_8u_P2P3R", 1.5, 1.5, ourLayout<zoriYCbCr420ToYCrCb420_8u_P2P3R, TwoPlane420, Planar420>,
     libyuvLayout<libyuv::NV12ToI420, TwoPlane420, Planar420>, nullptr},
    {"YCrCb420ToYCbCr420_8u_P3P2R", 1.5, 1.5, ourLayout<zoriYCrCb420ToYCbCr420_8u_P3P2R, Planar420, TwoPlane420>,
     libyuvLayout<libyuv::I420ToNV12, Planar420, TwoPlane420>, nullptr},
};

// Every family's jobs, in the order of the table.
const std::span<const Job> kFamilies[] = {
    kJobs444,
    kJobs420,
    kJobs422,
    kJobsLayout,
};

// --- Contenders -------------------------------------------------------------

constexpr int kSizes[][2] = {{1920, 1080}, {640, 480}};

// Leaves out every flag above SSSE3, so libyuv chooses its SSSE3 or older row functions even on a
// processor with AVX.
constexpr int kLibyuvSsse3 = libyuv::kCpuHasX86 | libyuv::kCpuHasSSE2 | libyuv::kCpuHasSSSE3;

// Times one contender. The flags matter to libyuv alone; the other contenders pass -1, which
// leaves its dispatch unrestricted.
void runContender(benchmark::State& state, Factory factory, int w, int h, int libyuvFlags) {
  // libyuv keeps its processor flags in global state, so each run sets its own mask first and does
  // not depend on the run before it.
  libyuv::MaskCpuFlags(libyuvFlags);
  // Checks that a restricted mask took effect. If AVX is still reported, the numbers would carry
  // the SSSE3 label but come from faster code, so the run ends as an error and the table shows a
  // dash.
  if (libyuvFlags != -1 && libyuv::TestCpuFlag(libyuv::kCpuHasAVX)) {
    state.SkipWithError("libyuv did not take the processor flag mask");
    return;
  }
  // Allocates and fills the buffers outside the timed loop. The Runner owns them and frees them
  // when this function returns.
  Runner run = factory(w, h);
  for (auto _ : state) {
    run();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
  // Lifts the mask again, so that later libyuv calls see all processor features.
  libyuv::MaskCpuFlags(-1);
}

void runMemcpy(benchmark::State& state, double bytesPerPixel, int w, int h) {
  // The value arrives as the mean of source and destination sizes. BGR to 4:2:0 has (3 + 1.5) / 2
  // = 2.25 bytes per pixel, which makes 4665600 bytes at 1920x1080.
  const size_t n = size_t(bytesPerPixel * w * h);
  // One long row each, with the same 64-byte alignment as the buffers of the conversions.
  Plane src(int64_t(n), 1), dst(int64_t(n), 1);
  for (auto _ : state) {
    std::memcpy(dst.p, src.p, n);
    benchmark::ClobberMemory();
  }
  // Counts pixels, not bytes, so the floor can stand beside the conversions in the same table.
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

void registerJob(const Job& job) {
  for (const auto& size : kSizes) {
    const int w = size[0], h = size[1];
    // The name has the form Side/job/size/contender. The reporter splits it at these slashes, so a
    // change here has to be matched in ReportRuns.
    const std::string base = std::string("Side/") + job.name + "/" + sizeName(w, h) + "/";
    // add runs at once and may use the loop's variables by reference. The lambda it registers runs
    // much later, so it copies the factory, size and flags.
    auto add = [&](const char* contender, Factory f, int flags) {
      benchmark::RegisterBenchmark((base + contender).c_str(),
                                   [f, w, h, flags](benchmark::State& s) { runContender(s, f, w, h, flags); })
          ->Unit(benchmark::kMillisecond);
    };
    add("zorcc", job.zorcc, -1);
    if (job.libyuv) {
      add("libyuv", job.libyuv, -1);
      // The same factory a second time; only the processor mask differs, which separates the
      // effect of libyuv's wider vector code from that of its algorithm.
      add("libyuv_ssse3", job.libyuv, kLibyuvSsse3);
    }
    if (job.opencv) add("opencv", job.opencv, -1);
    const double bpp = (job.srcBytesPerPixel + job.dstBytesPerPixel) / 2;
    benchmark::RegisterBenchmark((base + "memcpy").c_str(),
                                 [bpp, w, h](benchmark::State& s) { runMemcpy(s, bpp, w, h); })
        ->Unit(benchmark::kMillisecond);
  }
}

// The order of registration is also the order of the printed rows, since the reporter lists jobs
// as it first meets them.
void registerJobs() {
  for (const auto& family : kFamilies)
    for (const Job& job : family) registerJob(job);
}

// --- The side-by-side table -------------------------------------------------

// Passes every report on to the usual display and keeps the pixel rates of
// the side-by-side benchmarks for the table printed at the end.
class SideBySideReporter : public benchmark::BenchmarkReporter {
 public:
  // The library hands over a new reporter, which the unique_ptr then owns. It is chosen according
  // to the command-line flags, so this object has to be built after benchmark::Initialize.
  SideBySideReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

  // The result has to be passed on, because false tells the library not to run the benchmarks.
  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A failed run has no meaningful rate; leaving it out makes its column show a dash.
      if (run.error_occurred) continue;
      // With repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // The name as registered, without suffixes the library appends for options such as
      // repetitions or manual time, so the last part is exactly the contender.
      const std::string name = run.run_name.function_name;
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      // Benchmarks without the prefix are still displayed but stay out of the table.
      if (name.rfind("Side/", 0) != 0) continue;
      // This counter comes from SetItemsProcessed, so a benchmark that does not call it is left
      // out of the table.
      const auto rate = run.counters.find("items_per_second");
      if (rate == run.counters.end()) continue;
      const size_t slash = name.rfind('/');
      // "Side/" is 5 characters long. From "Side/YCbCr420_8u_P3P2R/640x480/libyuv" the row is
      // "YCbCr420_8u_P3P2R/640x480" and the column "libyuv".
      const std::string row = name.substr(5, slash - 5);  // job/size
      if (rows_.find(row) == rows_.end()) order_.push_back(row);
      // A later report for the same contender replaces the earlier one. With repetitions the
      // single runs arrive first, so the median that follows them is what remains.
      rows_[row][name.substr(slash + 1)] = rate->second.value;
    }
    // The full list goes to the display, including the runs skipped above.
    display_->ReportRuns(runs);
  }

  // The library calls this once all benchmarks are done. The wrapped reporter finishes its own
  // output first, so the table comes last.
  void Finalize() override {
    display_->Finalize();
    // A filter may have selected no side-by-side benchmark, and then no header is printed either.
    if (order_.empty()) return;
    std::printf("\nSide by side, Mpixel/s (x: our speed over the peer's; above 1 we are faster)\n");
    std::printf("%-44s %9s %9s %7s %9s %7s %9s %7s %9s %7s %9s\n", "job / size", "zorcc", "libyuv", "x", "ssse3",
                "x", "opencv", "x", "libraw", "x", "memcpy");
    for (const std::string& row : order_) {
      const auto& r = rows_[row];
      // Converts to megapixels per second. A contender that did not run gives 0, which the code
      // below treats as missing.
      auto rate = [&](const char* c) { return r.count(c) ? r.at(c) / 1e6 : 0.0; };
      const double ours = rate("zorcc");
      std::printf("%-44s %9.1f", row.c_str(), ours);
      // These strings must equal the contender parts of the benchmark names, in the order of the
      // header's columns. Any benchmark registered under a matching name fills its column,
      // wherever it was registered.
      for (const char* peer : {"libyuv", "libyuv_ssse3", "opencv", "libraw"}) {
        const double p = rate(peer);
        // Both rates must be present, which also rules out a division by zero. Ours at 1200 and a
        // peer at 400 print as 3.00; a peer that ran without ours shows dashes, as there is
        // nothing to compare.
        if (p > 0 && ours > 0)
          std::printf(" %9.1f %7.2f", p, ours / p);
        else
          std::printf(" %9s %7s", "-", "-");
      }
      std::printf(" %9.1f\n", rate("memcpy"));
    }
  }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  // Keeps the rows in the order they first appeared, since the map below sorts by name and would
  // mix the families.
  std::vector<std::string> order_;
  // Row name to contender to pixels per second, unscaled until printing.
  std::map<std::string, std::map<std::string, double>> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  // Holds for the whole process, so cvtColor runs on one thread like the other contenders.
  cv::setNumThreads(1);
  // Has to come before RunSpecifiedBenchmarks, which only sees what is registered by then.
  registerJobs();
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv, so whatever is left is a mistake such as a
  // misspelled option. Stopping here avoids a long run with the wrong settings.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySideReporter reporter;
  // Passing the reporter puts it in place of the default display, which it still drives
  // internally.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
