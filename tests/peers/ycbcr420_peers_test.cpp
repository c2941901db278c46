// RGB and BGR to and from YCbCr and YCrCb 4:2:0 against libyuv (I420, NV12,
// NV21 conversions) and OpenCV's cvtColor (I420, YV12, NV12, NV21).
#include <libyuv.h>

#include <opencv2/imgproc.hpp>

#include "peers/cases.h"
#include "peers/opencv_glue.h"

namespace zorcc::peers {
namespace {

// Sizes a decoder's destination, so it has to equal the bytes per pixel that the function for that
// order writes. If a four-byte order returned 3, a 100-pixel row would get a step of 320 bytes
// while the conversion writes 400.
int channelsOf(Order o) { return o == Order::RGB || o == Order::BGR ? 3 : 4; }

// --- Our exports, by argument shape -----------------------------------------

template <Order O, typename Fn>
StatusCode encodePlanar(const Picture& in, Picture& out, Layout layout, Fn fn) {
  // The caller names the order as a template argument and the type of fn is deduced. Planes 1 and
  // 2 of dst are Cb, Cr or Cr, Cb depending on the layout; unpackYcc() undoes that, so the result
  // of a Cr-first export compares directly with an I420 peer.
  const Image src = interleave(in, O);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S420, layout);
  const StatusCode s = fn(src.data(), src.step, dst.ptrs(), dst.steps(), in.roi());
  // Unpacked whatever the status is: if the call wrote nothing, out still has the expected shape,
  // filled with zeros, and the returned status carries the reason.
  out = unpackYcc(dst);
  return s;
}

// Serves exports that take each plane's pointer and step as separate arguments instead of arrays.
// The layout is fixed to Cb, Cr pairs, so an encoder that writes Cr first would need it as a
// parameter, the way decodeTwoPlane() has it.
template <Order O, typename Fn>
StatusCode encodeTwoPlane(const Picture& in, Picture& out, Fn fn) {
  const Image src = interleave(in, O);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S420, Layout::TwoPlane);
  const StatusCode s = fn(src.data(), src.step, dst.ptr[0], dst.step[0], dst.ptr[1], dst.step[1], in.roi());
  out = unpackYcc(dst);
  return s;
}

// The alpha pack is empty for exports without an alpha constant and holds one value for those that
// take it, where it follows the ROI as the last argument. One template thus covers both call
// shapes.
template <Order O, typename Fn, typename... Alpha>
StatusCode decodePlanar(const Picture& in, Picture& out, Layout layout, Fn fn, Alpha... alpha) {
  // src owns the planes that its pointers refer to, so it has to stay in scope until fn returns.
  const YccBuffer src = packYcc(in, layout);
  Image dst(in.width(), in.height(), channelsOf(O));
  const StatusCode s = fn(src.cptrs(), src.steps(), dst.data(), dst.step, in.roi(), alpha...);
  out = deinterleave(dst, O);
  return s;
}

// The layout states the byte order of the chroma pairs that the export expects and has to match
// it, since fn sees only a pointer and a step. Steps are in bytes, not pairs: 50 chroma columns
// make a row of 100 bytes and a step of 128.
template <Order O, typename Fn, typename... Alpha>
StatusCode decodeTwoPlane(const Picture& in, Picture& out, Layout layout, Fn fn, Alpha... alpha) {
  const YccBuffer src = packYcc(in, layout);
  Image dst(in.width(), in.height(), channelsOf(O));
  const StatusCode s =
      fn(src.ptr[0], src.step[0], src.ptr[1], src.step[1], dst.data(), dst.step, in.roi(), alpha...);
  out = deinterleave(dst, O);
  return s;
}

// --- Peers ------------------------------------------------------------------

using LibyuvToI420 = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);
using LibyuvToNV12 = int (*)(const uint8_t*, int, uint8_t*, int, uint8_t*, int, int, int);
using LibyuvFromI420 = int (*)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int,
                               int);
using LibyuvFromNV12 = int (*)(const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int, int);

// The destination is always laid out as Planar because libyuv's I420 functions take Y, U, V in
// that order, with U as Cb and V as Cr. Exports that write Cr first are checked against this same
// function, since both results are unpacked to canonical planes before they meet.
template <Order O>
void libyuvEncode(const Picture& in, Picture& out, LibyuvToI420 fn) {
  const Image src = interleave(in, O);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S420, Layout::Planar);
  fn(src.data(), src.step, dst.ptr[0], dst.step[0], dst.ptr[1], dst.step[1], dst.ptr[2], dst.step[2], in.width(),
     in.height());
  out = unpackYcc(dst);
}

// NV12 stores U before V in each pair, which is what TwoPlane means here; TwoPlaneCrCb would
// return the peer's Cb and Cr exchanged.
template <Order O>
void libyuvEncodeNV12(const Picture& in, Picture& out, LibyuvToNV12 fn) {
  const Image src = interleave(in, O);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S420, Layout::TwoPlane);
  fn(src.data(), src.step, dst.ptr[0], dst.step[0], dst.ptr[1], dst.step[1], in.width(), in.height());
  out = unpackYcc(dst);
}

// code and crFirst have to be chosen together: false with an I420 code, true with a YV12 code. A
// mismatch would read the Cb plane as Cr and the Cr plane as Cb.
template <Order O>
void opencvEncode(const Picture& in, Picture& out, int code, bool crFirst) {
  cv::Mat yuv;
  // The interleaved image is a temporary that lives to the end of this statement, so its bytes
  // exist for the whole cvtColor call even if the matrix merely refers to them. cvtColor allocates
  // yuv itself as a single channel with h * 3 / 2 rows: a 64 x 48 picture gives 72 rows of 64
  // bytes. These codes require an even width and height.
  cv::cvtColor(toCvPixels(interleave(in, O)), yuv, code);
  out = fromCvPlanar420(yuv, in.width(), in.height(), crFirst);
}

// Packs its own I420 copy of the input instead of using the buffer made for our export. That way
// an export which takes Cr first can still be compared with a peer that takes Cb first, both
// starting from the same canonical picture.
template <Order O>
void libyuvDecode(const Picture& in, Picture& out, LibyuvFromI420 fn) {
  const YccBuffer src = packYcc(in, Layout::Planar);
  Image dst(in.width(), in.height(), channelsOf(O));
  fn(src.ptr[0], src.step[0], src.ptr[1], src.step[1], src.ptr[2], src.step[2], dst.data(), dst.step, in.width(),
     in.height());
  out = deinterleave(dst, O);
}

// layout and fn form a pair: TwoPlane with an NV12 function, TwoPlaneCrCb with an NV21 one. Both
// kinds have the same signature, so the type system does not catch a wrong pairing; the colors
// would simply come out with Cb and Cr exchanged.
template <Order O>
void libyuvDecodeNV(const Picture& in, Picture& out, Layout layout, LibyuvFromNV12 fn) {
  const YccBuffer src = packYcc(in, layout);
  Image dst(in.width(), in.height(), channelsOf(O));
  fn(src.ptr[0], src.step[0], src.ptr[1], src.step[1], dst.data(), dst.step, in.width(), in.height());
  out = deinterleave(dst, O);
}

template <Order O>
void opencvDecode(const Picture& in, Picture& out, int code, bool twoPlane, bool crFirst) {
  cv::Mat rgb;
  // The two flags select the matrix that the code expects: false, false is I420; false, true is
  // YV12; true, false is NV12; true, true is NV21. The code also decides the channel count of rgb,
  // so a BGRA or RGBA code belongs with a four-channel order.
  cv::cvtColor(twoPlane ? toCvTwoPlane420(in, crFirst) : toCvPlanar420(in, crFirst), rgb, code);
  out = deinterleave(fromCvPixels(rgb), O);
}

// --- Inputs and tolerances (measured over the check's input; the reason
// beside each) ---------------------------------------------------------------

const Input kRgb = rgbInput();
// OpenCV takes a block's chroma from its top-left pixel alone: uniform 2x2
// blocks leave it nothing to differ on.
const Input kRgbBlocks = rgbInput(2, 2);
// Full range also draws luma below 16 and above 235, so the libyuv rows cover the codes where a
// decoder has to saturate.
const Input kYccFull = yccInput(Sampling::S420, Range::Full);
// OpenCV raises luma codes below 16 to 16 before its matrix: studio range.
const Input kYccStudio = yccInput(Sampling::S420, Range::Studio);
// The filtered decoder averages horizontal chroma neighbours: chroma
// constant along each row.
const Input kYccFlatRows = yccInput(Sampling::S420, Range::Full, 1, kWidth);
// Combines the two restrictions above, for the filtered decoder against OpenCV. A run of kWidth
// samples is longer than a half-width chroma row, so a single value fills each row.
const Input kYccFlatRowsStudio = yccInput(Sampling::S420, Range::Studio, 1, kWidth);

// Measured 1, 1, 1. libyuv averages a block's colors in two rounded steps
// (rows, then columns) and applies 8-bit weights; ours sums the block and
// rounds once (offset 0.125 in the exact tail, 14- and 15-bit block forms).
constexpr Tolerance kEncodeLibyuv{{1, 1, 1}, "libyuv rounds the block mean twice and uses 8-bit weights"};
// Measured 1, 1, 1 on uniform blocks. OpenCV uses 14-bit weights with one
// rounding; ours is within a code of the exact form.
constexpr Tolerance kEncodeOpencv{{1, 1, 1}, "OpenCV's 14-bit weights against our block forms"};
// Measured 1, 1, 3. libyuv's BT.601 rows cap the Cb-to-B gain at 2.0
// (2.017 here): up to 127 x 0.017 = 2.2 codes in B at the chroma extremes.
constexpr Tolerance kDecodeLibyuv{{1, 1, 3}, "libyuv caps Cb-to-B at 2.0 (2.017 here) and rounds 6-bit gains"};
// Measured 1, 2, 15. libyuv's BT.709 rows cap the Cb-to-B gain at 2.0
// (2.115 in BT.709): up to 127 x 0.115 = 14.6 codes in B.
constexpr Tolerance kDecode709Libyuv{{1, 2, 15}, "libyuv caps Cb-to-B at 2.0 (2.115 in BT.709)"};
// Measured 1, 1, 1 on studio-range codes: OpenCV's 20-bit weights round
// once, ours are the 12-, 13- and 16-bit forms within a code of them.
constexpr Tolerance kDecodeOpencv{{1, 1, 1}, "OpenCV's 20-bit weights against our 12- and 13-bit forms"};

// --- Encoders ---------------------------------------------------------------

const Case kEncoders[] = {
    {"zoriBGRToYCbCr420_8u_C3P3R", "libyuv RGB24ToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // libyuv names formats by the order within a little-endian word, so its RGB24 is B, G, R in
       // memory and matches Order::BGR. The tolerance of 1 covers the double rounding of block
       // means: with halves rounded up, samples 1, 0, 0, 0 average to 1 and 0, then to 1, while
       // their true mean is 0.25.
       return encodePlanar<Order::BGR>(in, out, Layout::Planar, zoriBGRToYCbCr420_8u_C3P3R);
     },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::BGR>(in, out, libyuv::RGB24ToI420); }},
    {"zoriBGRToYCbCr420_8u_C3P3R", "OpenCV COLOR_BGR2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       // The same export is run again on uniform blocks. With a block of 200, 0, 0, 0 the top-left
       // pixel gives 200 and the mean 50, a gap that no rounding tolerance could cover; in a
       // uniform block the two are equal.
       return encodePlanar<Order::BGR>(in, out, Layout::Planar, zoriBGRToYCbCr420_8u_C3P3R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::BGR>(in, out, cv::COLOR_BGR2YUV_I420, false); }},
    {"zoriBGRToYCbCr420_8u_AC4P3R", "libyuv ARGBToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // libyuv's ARGB is B, G, R, A in memory, hence Order::BGRA on both sides. interleave() puts
       // noise in the fourth byte, so an export that mixed it into a color would drift away from
       // the peer.
       return encodePlanar<Order::BGRA>(in, out, Layout::Planar, zoriBGRToYCbCr420_8u_AC4P3R);
     },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::BGRA>(in, out, libyuv::ARGBToI420); }},
    {"zoriBGRToYCbCr420_8u_AC4P3R", "OpenCV COLOR_BGRA2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       // The noise byte is present for OpenCV too: both sides call interleave() with the same
       // picture and order, and its constant seed gives them identical source bytes.
       return encodePlanar<Order::BGRA>(in, out, Layout::Planar, zoriBGRToYCbCr420_8u_AC4P3R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::BGRA>(in, out, cv::COLOR_BGRA2YUV_I420, false); }},
    {"zoriBGRToYCbCr420_8u_C3P2R", "libyuv RGB24ToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodeTwoPlane<Order::BGR>(in, out, zoriBGRToYCbCr420_8u_C3P2R); },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::BGR>(in, out, libyuv::RGB24ToI420); }},
    {"zoriBGRToYCbCr420_8u_C3P2R", "OpenCV COLOR_BGR2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) { return encodeTwoPlane<Order::BGR>(in, out, zoriBGRToYCbCr420_8u_C3P2R); },
     [](const Picture& in, Picture& out) { opencvEncode<Order::BGR>(in, out, cv::COLOR_BGR2YUV_I420, false); }},
    {"zoriBGRToYCbCr420_8u_AC4P2R", "libyuv ARGBToNV12", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Here the peer also writes interleaved chroma. The C3P2R rows above use an I420 peer
       // instead, which works equally well because unpackYcc() has separated the pairs before the
       // comparison.
       return encodeTwoPlane<Order::BGRA>(in, out, zoriBGRToYCbCr420_8u_AC4P2R);
     },
     [](const Picture& in, Picture& out) { libyuvEncodeNV12<Order::BGRA>(in, out, libyuv::ARGBToNV12); }},
    {"zoriBGRToYCbCr420_8u_AC4P2R", "OpenCV COLOR_BGRA2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       // The export writes pairs and the OpenCV code writes separate planes. The false passed to
       // opencvEncode() describes the peer's matrix alone and says nothing about the export's
       // layout.
       return encodeTwoPlane<Order::BGRA>(in, out, zoriBGRToYCbCr420_8u_AC4P2R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::BGRA>(in, out, cv::COLOR_BGRA2YUV_I420, false); }},
    {"zoriBGRToYCrCb420_8u_C3P3R", "libyuv RGB24ToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // PlanarCrCb makes the second destination pointer the Cr plane, as a YCrCb export expects.
       // With Planar here, the unpacked Cr would be compared with libyuv's Cb.
       return encodePlanar<Order::BGR>(in, out, Layout::PlanarCrCb, zoriBGRToYCrCb420_8u_C3P3R);
     },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::BGR>(in, out, libyuv::RGB24ToI420); }},
    {"zoriBGRToYCrCb420_8u_C3P3R", "OpenCV COLOR_BGR2YUV_YV12", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       // Both sides store Cr first in this row, and each undoes it by itself: ours through the
       // layout, the peer's through the true passed along with the YV12 code.
       return encodePlanar<Order::BGR>(in, out, Layout::PlanarCrCb, zoriBGRToYCrCb420_8u_C3P3R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::BGR>(in, out, cv::COLOR_BGR2YUV_YV12, true); }},
    {"zoriBGRToYCrCb420_8u_AC4P3R", "libyuv ARGBToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       return encodePlanar<Order::BGRA>(in, out, Layout::PlanarCrCb, zoriBGRToYCrCb420_8u_AC4P3R);
     },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::BGRA>(in, out, libyuv::ARGBToI420); }},
    {"zoriBGRToYCrCb420_8u_AC4P3R", "OpenCV COLOR_BGRA2YUV_YV12", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       return encodePlanar<Order::BGRA>(in, out, Layout::PlanarCrCb, zoriBGRToYCrCb420_8u_AC4P3R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::BGRA>(in, out, cv::COLOR_BGRA2YUV_YV12, true); }},
    {"zoriRGBToYCbCr420_8u_C3P3R", "libyuv RAWToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // RAW is libyuv's name for R, G, B in memory, the reverse of its RGB24. Using RGB24ToI420
       // here would exchange red and blue in the peer's weights.
       return encodePlanar<Order::RGB>(in, out, Layout::Planar, zoriRGBToYCbCr420_8u_C3P3R);
     },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::RGB>(in, out, libyuv::RAWToI420); }},
    {"zoriRGBToYCbCr420_8u_C3P3R", "OpenCV COLOR_RGB2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       return encodePlanar<Order::RGB>(in, out, Layout::Planar, zoriRGBToYCbCr420_8u_C3P3R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::RGB>(in, out, cv::COLOR_RGB2YUV_I420, false); }},
    {"zoriRGBToYCbCr420_8u_C3P2R", "libyuv RAWToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodeTwoPlane<Order::RGB>(in, out, zoriRGBToYCbCr420_8u_C3P2R); },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::RGB>(in, out, libyuv::RAWToI420); }},
    {"zoriRGBToYCbCr420_8u_C3P2R", "OpenCV COLOR_RGB2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) { return encodeTwoPlane<Order::RGB>(in, out, zoriRGBToYCbCr420_8u_C3P2R); },
     [](const Picture& in, Picture& out) { opencvEncode<Order::RGB>(in, out, cv::COLOR_RGB2YUV_I420, false); }},
    {"zoriRGBToYCbCr420_8u_C4P2R", "libyuv ABGRToNV12", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // libyuv's ABGR is R, G, B, A in memory, so it goes with Order::RGBA; the name reads
       // backwards for the same reason as ARGB does.
       return encodeTwoPlane<Order::RGBA>(in, out, zoriRGBToYCbCr420_8u_C4P2R);
     },
     [](const Picture& in, Picture& out) { libyuvEncodeNV12<Order::RGBA>(in, out, libyuv::ABGRToNV12); }},
    {"zoriRGBToYCbCr420_8u_C4P2R", "OpenCV COLOR_RGBA2YUV_I420", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       return encodeTwoPlane<Order::RGBA>(in, out, zoriRGBToYCbCr420_8u_C4P2R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::RGBA>(in, out, cv::COLOR_RGBA2YUV_I420, false); }},
    {"zoriRGBToYCrCb420_8u_AC4P3R", "libyuv ABGRToI420", kRgb, Sampling::S420, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Two orders are independent here: RGBA describes the source pixels, and PlanarCrCb the
       // destination planes. Changing one does not call for changing the other.
       return encodePlanar<Order::RGBA>(in, out, Layout::PlanarCrCb, zoriRGBToYCrCb420_8u_AC4P3R);
     },
     [](const Picture& in, Picture& out) { libyuvEncode<Order::RGBA>(in, out, libyuv::ABGRToI420); }},
    {"zoriRGBToYCrCb420_8u_AC4P3R", "OpenCV COLOR_RGBA2YUV_YV12", kRgbBlocks, Sampling::S420, Set::Bt601,
     kEncodeOpencv,
     [](const Picture& in, Picture& out) {
       return encodePlanar<Order::RGBA>(in, out, Layout::PlanarCrCb, zoriRGBToYCrCb420_8u_AC4P3R);
     },
     [](const Picture& in, Picture& out) { opencvEncode<Order::RGBA>(in, out, cv::COLOR_RGBA2YUV_YV12, true); }},
};

// An export appears in more than one row, so its name alone does not identify a test; the pair of
// export and peer does. GoogleTest needs the names that caseName returns to be unique within this
// instantiation.
INSTANTIATE_TEST_SUITE_P(YCbCr420, Encoders, ::testing::ValuesIn(kEncoders), caseName);

// --- Decoders ---------------------------------------------------------------

constexpr uint8_t kAlpha = 0x5A;

// Rows carry S444 because a decoder's result is an RGB picture with three full-size planes, while
// the encoder rows carry S420. The libyuv rows use full-range input and the OpenCV rows
// studio-range input, so a new row has to take its input and tolerance to suit its peer.
const Case kDecoders[] = {
    // Planar YCbCr.
    {"zoriYCbCr420ToBGR_8u_P3C3R", "libyuv I420ToRGB24", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // No alpha argument follows, so the pack in decodePlanar() is empty and the call ends with
       // the ROI.
       return decodePlanar<Order::BGR>(in, out, Layout::Planar, zoriYCbCr420ToBGR_8u_P3C3R);
     },
     [](const Picture& in, Picture& out) { libyuvDecode<Order::BGR>(in, out, libyuv::I420ToRGB24); }},
    {"zoriYCbCr420ToBGR_8u_P3C3R", "OpenCV COLOR_YUV2BGR_I420", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       // Studio input matters here. By the BT.601 formula, luma 10 with Cr 200 gives R = 1.164 x
       // -6 + 1.596 x 72, about 108; with the luma first raised to 16 it is about 115, far outside
       // a tolerance of 1.
       return decodePlanar<Order::BGR>(in, out, Layout::Planar, zoriYCbCr420ToBGR_8u_P3C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::BGR>(in, out, cv::COLOR_YUV2BGR_I420, false, false);
     }},
    {"zoriYCbCr420ToRGB_8u_P3C3R", "libyuv I420ToRAW", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodePlanar<Order::RGB>(in, out, Layout::Planar, zoriYCbCr420ToRGB_8u_P3C3R);
     },
     [](const Picture& in, Picture& out) { libyuvDecode<Order::RGB>(in, out, libyuv::I420ToRAW); }},
    {"zoriYCbCr420ToRGB_8u_P3C3R", "OpenCV COLOR_YUV2RGB_I420", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePlanar<Order::RGB>(in, out, Layout::Planar, zoriYCbCr420ToRGB_8u_P3C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::RGB>(in, out, cv::COLOR_YUV2RGB_I420, false, false);
     }},
    {"zoriYCbCr420ToBGR_8u_P3C4R", "libyuv I420ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // kAlpha satisfies the export's last parameter. deinterleave() skips the fourth byte, so it
       // does not matter that libyuv writes 255 there instead.
       return decodePlanar<Order::BGRA>(in, out, Layout::Planar, zoriYCbCr420ToBGR_8u_P3C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) { libyuvDecode<Order::BGRA>(in, out, libyuv::I420ToARGB); }},
    {"zoriYCbCr420ToBGR_8u_P3C4R", "OpenCV COLOR_YUV2BGRA_I420", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePlanar<Order::BGRA>(in, out, Layout::Planar, zoriYCbCr420ToBGR_8u_P3C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::BGRA>(in, out, cv::COLOR_YUV2BGRA_I420, false, false);
     }},
    {"zoriYCbCr420ToBGR_709CSC_8u_P3C3R", "libyuv H420ToRGB24", kYccFull, Sampling::S444, Set::Bt709,
     kDecode709Libyuv,
     [](const Picture& in, Picture& out) {
       // H420 is libyuv's name for BT.709 4:2:0 in studio range. Tolerances follow the canonical
       // R, G, B planes and not the byte order of the pixels, so the 15 applies to B although B is
       // the first byte of this output. There is no OpenCV row, since these cvtColor codes use
       // BT.601.
       return decodePlanar<Order::BGR>(in, out, Layout::Planar, zoriYCbCr420ToBGR_709CSC_8u_P3C3R);
     },
     [](const Picture& in, Picture& out) { libyuvDecode<Order::BGR>(in, out, libyuv::H420ToRGB24); }},
    // Two-plane YCbCr.
    {"zoriYCbCr420ToBGR_8u_P2C3R", "libyuv NV12ToRGB24", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // The export and the peer each pack the same picture as Cb, Cr pairs in a buffer of their
       // own, so neither can disturb the other's input.
       return decodeTwoPlane<Order::BGR>(in, out, Layout::TwoPlane, zoriYCbCr420ToBGR_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::BGR>(in, out, Layout::TwoPlane, libyuv::NV12ToRGB24);
     }},
    {"zoriYCbCr420ToBGR_8u_P2C3R", "OpenCV COLOR_YUV2BGR_NV12", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       // The flags true, false ask for a two-plane matrix with Cb first, which is the NV12 that
       // the code names.
       return decodeTwoPlane<Order::BGR>(in, out, Layout::TwoPlane, zoriYCbCr420ToBGR_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) { opencvDecode<Order::BGR>(in, out, cv::COLOR_YUV2BGR_NV12, true, false); }},
    {"zoriYCbCr420ToBGR_8u_P2C4R", "libyuv NV12ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::BGRA>(in, out, Layout::TwoPlane, zoriYCbCr420ToBGR_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::BGRA>(in, out, Layout::TwoPlane, libyuv::NV12ToARGB);
     }},
    {"zoriYCbCr420ToBGR_8u_P2C4R", "OpenCV COLOR_YUV2BGRA_NV12", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::BGRA>(in, out, Layout::TwoPlane, zoriYCbCr420ToBGR_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::BGRA>(in, out, cv::COLOR_YUV2BGRA_NV12, true, false);
     }},
    {"zoriYCbCr420ToRGB_8u_P2C3R", "libyuv NV12ToRAW", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGB>(in, out, Layout::TwoPlane, zoriYCbCr420ToRGB_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::RGB>(in, out, Layout::TwoPlane, libyuv::NV12ToRAW);
     }},
    {"zoriYCbCr420ToRGB_8u_P2C3R", "OpenCV COLOR_YUV2RGB_NV12", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGB>(in, out, Layout::TwoPlane, zoriYCbCr420ToRGB_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) { opencvDecode<Order::RGB>(in, out, cv::COLOR_YUV2RGB_NV12, true, false); }},
    {"zoriYCbCr420ToRGB_8u_P2C4R", "libyuv NV12ToABGR", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // NV12ToABGR writes R, G, B, A in memory, so Order::RGBA describes the output of both
       // sides.
       return decodeTwoPlane<Order::RGBA>(in, out, Layout::TwoPlane, zoriYCbCr420ToRGB_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::RGBA>(in, out, Layout::TwoPlane, libyuv::NV12ToABGR);
     }},
    {"zoriYCbCr420ToRGB_8u_P2C4R", "OpenCV COLOR_YUV2RGBA_NV12", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGBA>(in, out, Layout::TwoPlane, zoriYCbCr420ToRGB_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::RGBA>(in, out, cv::COLOR_YUV2RGBA_NV12, true, false);
     }},
    // Two-plane YCrCb.
    {"zoriYCrCb420ToBGR_8u_P2C3R", "libyuv NV21ToRGB24", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // The pairs are now Cr, Cb. The canonical input is the same kind as for the NV12 rows; only
       // packYcc() places the two bytes the other way round.
       return decodeTwoPlane<Order::BGR>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToBGR_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::BGR>(in, out, Layout::TwoPlaneCrCb, libyuv::NV21ToRGB24);
     }},
    {"zoriYCrCb420ToBGR_8u_P2C3R", "OpenCV COLOR_YUV2BGR_NV21", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       // The second true makes the matrix NV21. If it were false, OpenCV would take Cb for Cr, and
       // the difference would show on all three color planes.
       return decodeTwoPlane<Order::BGR>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToBGR_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) { opencvDecode<Order::BGR>(in, out, cv::COLOR_YUV2BGR_NV21, true, true); }},
    {"zoriYCrCb420ToRGB_8u_P2C3R", "libyuv NV21ToRAW", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGB>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToRGB_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::RGB>(in, out, Layout::TwoPlaneCrCb, libyuv::NV21ToRAW);
     }},
    {"zoriYCrCb420ToRGB_8u_P2C3R", "OpenCV COLOR_YUV2RGB_NV21", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGB>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToRGB_8u_P2C3R);
     },
     [](const Picture& in, Picture& out) { opencvDecode<Order::RGB>(in, out, cv::COLOR_YUV2RGB_NV21, true, true); }},
    {"zoriYCrCb420ToBGR_8u_P2C4R", "libyuv NV21ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::BGRA>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToBGR_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::BGRA>(in, out, Layout::TwoPlaneCrCb, libyuv::NV21ToARGB);
     }},
    {"zoriYCrCb420ToBGR_8u_P2C4R", "OpenCV COLOR_YUV2BGRA_NV21", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::BGRA>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToBGR_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::BGRA>(in, out, cv::COLOR_YUV2BGRA_NV21, true, true);
     }},
    {"zoriYCrCb420ToRGB_8u_P2C4R", "libyuv NV21ToABGR", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGBA>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToRGB_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       libyuvDecodeNV<Order::RGBA>(in, out, Layout::TwoPlaneCrCb, libyuv::NV21ToABGR);
     }},
    {"zoriYCrCb420ToRGB_8u_P2C4R", "OpenCV COLOR_YUV2RGBA_NV21", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodeTwoPlane<Order::RGBA>(in, out, Layout::TwoPlaneCrCb, zoriYCrCb420ToRGB_8u_P2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::RGBA>(in, out, cv::COLOR_YUV2RGBA_NV21, true, true);
     }},
    // Planar YCrCb.
    {"zoriYCrCb420ToRGB_8u_P3C4R", "libyuv I420ToABGR", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Ours receives Cr as its second plane, while libyuvDecode() packs Cb second for
       // I420ToABGR. Both decode the same picture, so no Cr-first libyuv function is needed.
       return decodePlanar<Order::RGBA>(in, out, Layout::PlanarCrCb, zoriYCrCb420ToRGB_8u_P3C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) { libyuvDecode<Order::RGBA>(in, out, libyuv::I420ToABGR); }},
    {"zoriYCrCb420ToRGB_8u_P3C4R", "OpenCV COLOR_YUV2RGBA_YV12", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePlanar<Order::RGBA>(in, out, Layout::PlanarCrCb, zoriYCrCb420ToRGB_8u_P3C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       // YV12 is planar with Cr first, hence false for two planes and true for the chroma order.
       opencvDecode<Order::RGBA>(in, out, cv::COLOR_YUV2RGBA_YV12, false, true);
     }},
    {"zoriYCrCb420ToBGR_Filter_8u_P3C4R", "libyuv I420ToARGB", kYccFlatRows, Sampling::S444, Set::Bt601,
     kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // On flat rows the horizontal filter has no effect: 90 averaged with 90 is 90, which is
       // also what libyuv gets by repeating the sample. With neighbours 90 and 110 the filter
       // would give values in between and the two would part. Rows may still differ from one
       // another, so mixing of chroma rows would show up.
       return decodePlanar<Order::BGRA>(in, out, Layout::PlanarCrCb, zoriYCrCb420ToBGR_Filter_8u_P3C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) { libyuvDecode<Order::BGRA>(in, out, libyuv::I420ToARGB); }},
    {"zoriYCrCb420ToBGR_Filter_8u_P3C4R", "OpenCV COLOR_YUV2BGRA_YV12", kYccFlatRowsStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       // Needs both restrictions at once: flat rows because of our filter, and studio luma because
       // of OpenCV's floor at 16. Dropping either one brings in differences that the tolerance of
       // 1 does not allow for.
       return decodePlanar<Order::BGRA>(in, out, Layout::PlanarCrCb, zoriYCrCb420ToBGR_Filter_8u_P3C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvDecode<Order::BGRA>(in, out, cv::COLOR_YUV2BGRA_YV12, false, true);
     }},
};

// Shares the prefix YCbCr420 with the encoder instantiation, which is allowed because the suite
// names Encoders and Decoders differ. A row added to the table becomes a test without any change
// here.
INSTANTIATE_TEST_SUITE_P(YCbCr420, Decoders, ::testing::ValuesIn(kDecoders), caseName);

}  // namespace
}  // namespace zorcc::peers
