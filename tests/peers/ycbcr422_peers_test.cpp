// RGB and BGR to and from YCbCr 4:2:2 (packed YCbCr422, YCrCb422 and
// CbYCr422, and planar) against libyuv (YUY2, UYVY and I422 conversions) and
// OpenCV's cvtColor (YUY2, YVYU and UYVY decoders), and packed 4:2:2 to gray.
// The filtered CbYCr encoders (1-2-1 chroma across pairs, with a neutral
// left neighbour at each row start) and the 709HDTV and 4:1:1 conversions
// have no peer that computes the same chroma.
#include <libyuv.h>

#include <opencv2/imgproc.hpp>

#include "peers/cases.h"
#include "peers/opencv_glue.h"

namespace zorcc::peers {
namespace {

// Bytes per pixel of an interleaved 8-bit image. Only RGB and BGR give 3; each other order falls
// through to 4, which covers the BGRA and RGBA used here. The decoders size their destination with
// it, so a wrong 3 for a four-byte order would let the function under test write past the end of
// each row.
int channelsOf(Order o) { return o == Order::RGB || o == Order::BGR ? 3 : 4; }

// --- Our exports, by argument shape -----------------------------------------

// Pixel-order source to a packed 4:2:2 destination.
template <Order O, Layout L, typename Fn>
StatusCode encodePacked(const Picture& in, Picture& out, Fn fn) {
  // O has to be the byte order that fn reads. Nothing ties the two together at compile time,
  // because Fn is a free template parameter; a mismatch swaps red and blue and only appears as a
  // color difference.
  const Image src = interleave(in, O);
  // unpackYcc later gets nothing but this buffer, so the layout given here is what tells it where
  // each luma and chroma byte sits. L must therefore be the order that fn writes.
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S422, L);
  // A packed image is a single plane, so only ptr[0] and step[0] are passed. Two pixels share four
  // bytes, two luma and one of each chroma, so a row of 8 pixels takes 16 bytes.
  const StatusCode s = fn(src.data(), src.step, dst.ptr[0], dst.step[0], in.roi());
  // The result is unpacked even when fn reports an error; the status goes back separately, and the
  // caller has to look at it before it trusts the picture.
  out = unpackYcc(dst);
  return s;
}

// Pixel-order source to planar 4:2:2.
template <Order O, typename Fn>
StatusCode encodePlanar(const Picture& in, Picture& out, Fn fn) {
  const Image src = interleave(in, O);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S422, Layout::Planar);
  // Here fn takes one pointer and one step for each plane. In 4:2:2 the chroma planes are half as
  // wide as luma, so their steps can differ from luma's and a single shared step would not do.
  const StatusCode s = fn(src.data(), src.step, dst.ptrs(), dst.steps(), in.roi());
  out = unpackYcc(dst);
  return s;
}

// Planar R, G, B (one step) to packed 4:2:2.
template <Layout L, typename Fn>
StatusCode encodeFromPlanes(const Picture& in, Picture& out, Fn fn) {
  // The three color planes are passed with one common step, so a PlaneSet has to keep them equally
  // spaced; this source form has no pixel order and hence no O parameter.
  const PlaneSet src = planeSet(in);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S422, L);
  const StatusCode s = fn(src.cptrs(), src.step(), dst.ptr[0], dst.step[0], in.roi());
  out = unpackYcc(dst);
  return s;
}

// Packed 4:2:2 to pixel order. The trailing pack is empty for three-channel functions and holds
// one alpha value for the C4 ones, where it becomes the last argument after the region. Passing it
// to a function without that parameter, or leaving it out where it is needed, fails to compile.
template <Order O, Layout L, typename Fn, typename... Alpha>
StatusCode decodePacked(const Picture& in, Picture& out, Fn fn, Alpha... alpha) {
  const YccBuffer src = packYcc(in, L);
  // The channel count follows from O, so the same wrapper serves C3 and C4 destinations. With a
  // width of 8, a row needs at least 24 bytes for BGR and 32 for BGRA.
  Image dst(in.width(), in.height(), channelsOf(O));
  const StatusCode s = fn(src.ptr[0], src.step[0], dst.data(), dst.step, in.roi(), alpha...);
  // Splitting the pixels by O puts red, green and blue in the same planes whatever order was
  // written, which is what lets a BGR result be compared with a peer that wrote BGRA.
  out = deinterleave(dst, O);
  return s;
}

// Planar 4:2:2 to pixel order. The table uses it only with three-channel destinations, so unlike
// decodePacked it takes no alpha.
template <Order O, typename Fn>
StatusCode decodePlanar(const Picture& in, Picture& out, Fn fn) {
  const YccBuffer src = packYcc(in, Layout::Planar);
  Image dst(in.width(), in.height(), channelsOf(O));
  const StatusCode s = fn(src.cptrs(), src.steps(), dst.data(), dst.step, in.roi());
  out = deinterleave(dst, O);
  return s;
}

// Packed 4:2:2 to planar R, G, B (one step).
template <Layout L, typename Fn>
StatusCode decodeToPlanes(const Picture& in, Picture& out, Fn fn) {
  const YccBuffer src = packYcc(in, L);
  // The destination is three separate planes with one step, and fromPlaneSet brings them back to
  // the Picture form that the interleaved results also end in, so the planar output can use the
  // same peers.
  PlaneSet dst = blankPlaneSet(in.width(), in.height());
  const StatusCode s = fn(src.ptr[0], src.step[0], dst.ptrs(), dst.step(), in.roi());
  out = fromPlaneSet(dst);
  return s;
}

// --- Peers ------------------------------------------------------------------

// libyuv's 4:2:2 encoders read BGRA; the colors are the same.
template <Layout L>
void libyuvToPacked(const Picture& in, Picture& out,
                    int (*fn)(const uint8_t*, int, uint8_t*, int, int, int)) {
  // What libyuv calls ARGB is a little-endian 32-bit word, so its bytes lie in memory as B, G, R,
  // A. Passing Order::RGBA here would exchange red and blue before the conversion.
  const Image src = interleave(in, Order::BGRA);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S422, L);
  fn(src.data(), src.step, dst.ptr[0], dst.step[0], in.width(), in.height());
  out = unpackYcc(dst);
}

// It needs neither a layout nor a function pointer as a parameter, so its signature already fits
// the peer column and the tables name it directly instead of wrapping it in a lambda.
void libyuvToI422(const Picture& in, Picture& out) {
  const Image src = interleave(in, Order::BGRA);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S422, Layout::Planar);
  // The planes go in as Y, U, V, that is luma, Cb, Cr, each followed by its own step. Exchanging
  // the last two pairs would swap the chroma planes without any type error.
  libyuv::ARGBToI422(src.data(), src.step, dst.ptr[0], dst.step[0], dst.ptr[1], dst.step[1], dst.ptr[2], dst.step[2],
                     in.width(), in.height());
  out = unpackYcc(dst);
}

// libyuv's packed 4:2:2 decoders write BGRA.
template <Layout L>
void libyuvFromPacked(const Picture& in, Picture& out,
                      int (*fn)(const uint8_t*, int, uint8_t*, int, int, int)) {
  const YccBuffer src = packYcc(in, L);
  // Always four channels, whatever the function under test writes. Once split into planes, this
  // one BGRA result serves as reference for RGB, BGR, four-channel and planar outputs alike.
  Image dst(in.width(), in.height(), 4);
  fn(src.ptr[0], src.step[0], dst.data(), dst.step, in.width(), in.height());
  out = deinterleave(dst, Order::BGRA);
}

// The caller has to pair O with the function: libyuv's RGB24 is B, G, R in memory and its RAW is
// R, G, B. The names alone suggest otherwise for RGB24.
template <Order O>
void libyuvFromI422(const Picture& in, Picture& out,
                    int (*fn)(const uint8_t*, int, const uint8_t*, int, const uint8_t*, int, uint8_t*, int, int,
                              int)) {
  const YccBuffer src = packYcc(in, Layout::Planar);
  Image dst(in.width(), in.height(), channelsOf(O));
  fn(src.ptr[0], src.step[0], src.ptr[1], src.step[1], src.ptr[2], src.step[2], dst.data(), dst.step, in.width(),
     in.height());
  out = deinterleave(dst, O);
}

// The conversion code, O and L all describe the same call and must agree, as in COLOR_YUV2BGR_YUY2
// with Order::BGR and YUY2. The code is a plain int, so the compiler cannot catch a row that mixes
// them.
template <Order O, Layout L>
void opencvFromPacked(const Picture& in, Picture& out, int code) {
  // Left empty on purpose of the call below: cvtColor allocates it with the size of the source and
  // the channel count that the code implies, 3 for BGR and 4 for BGRA.
  cv::Mat rgb;
  cv::cvtColor(toCvPacked422(in, L), rgb, code);
  out = deinterleave(fromCvPixels(rgb), O);
}

// --- Inputs and tolerances (measured over the check's input; the reason
// beside each) ---------------------------------------------------------------

const Input kRgb = rgbInput();
// Input of the rows that have a libyuv peer. These inputs are built at run time and must stay
// above the two tables, because objects in one source file are initialized in order of definition
// and the tables read them while being built.
const Input kYccFull = yccInput(Sampling::S422, Range::Full);
// OpenCV raises luma codes below 16 to 16 before its matrix: studio range.
const Input kYccStudio = yccInput(Sampling::S422, Range::Studio);

// Measured 1, 1, 2 against YUY2 and I422. libyuv averages a pair's colors
// (rounded) and applies 8-bit weights; ours sums the pair and rounds once,
// with an offset of 0.125 in the exact tail of most of these encoders (0.5
// in the 14-bit block form): the two roundings can fall a code apart on
// each side.
constexpr Tolerance kEncodeLibyuv{{1, 1, 2}, "libyuv rounds the pair mean and uses 8-bit weights"};
// Measured 1, 1, 1 against UYVY: the CbYCr encoder's block form rounds its
// chroma with 0.5 and its tail with 0.5 (Cr: two units lower).
constexpr Tolerance kEncodeLibyuvUyvy{{1, 1, 1}, "libyuv rounds the pair mean and uses 8-bit weights"};
// Measured 1, 1, 3. libyuv's BT.601 rows cap the Cb-to-B gain at 2.0
// (2.017 here): up to 127 x 0.017 = 2.2 codes in B at the chroma extremes.
constexpr Tolerance kDecodeLibyuv{{1, 1, 3}, "libyuv caps Cb-to-B at 2.0 (2.017 here) and rounds 6-bit gains"};
// Measured 1, 1, 1 on studio-range codes: OpenCV's 20-bit weights round
// once, ours are the 12- and 13-bit forms and the 16-bit tails.
constexpr Tolerance kDecodeOpencv{{1, 1, 1}, "OpenCV's 20-bit weights against our 12- and 13-bit forms"};

// Short names after the byte order that the peers use. One pixel pair is stored as Y0 Cb Y1 Cr, so
// luma is at the even bytes.
constexpr auto YUY2 = Layout::YCbCr422;
// Y0 Cr Y1 Cb: the same as YUY2 with the two chroma bytes exchanged.
constexpr auto YVYU = Layout::YCrCb422;
// Cb Y0 Cr Y1: chroma comes first, so luma is at the odd bytes.
constexpr auto UYVY = Layout::CbYCr422;

// --- Encoders ---------------------------------------------------------------

const Case kEncoders[] = {
    {"zoriBGRToYCbCr422_8u_C3C2R", "libyuv ARGBToYUY2", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Each row gives the function, its peer, the input, the sampling and color set of the
       // comparison, the tolerance, then our side and the peer side. Both sides start from the
       // same picture, so the three-byte source here and the four-byte one that libyuv reads carry
       // the same colors.
       return encodePacked<Order::BGR, YUY2>(in, out, zoriBGRToYCbCr422_8u_C3C2R);
     },
     [](const Picture& in, Picture& out) { libyuvToPacked<YUY2>(in, out, libyuv::ARGBToYUY2); }},
    {"zoriBGRToYCbCr422_8u_AC4C2R", "libyuv ARGBToYUY2", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       return encodePacked<Order::BGRA, YUY2>(in, out, zoriBGRToYCbCr422_8u_AC4C2R);
     },
     [](const Picture& in, Picture& out) { libyuvToPacked<YUY2>(in, out, libyuv::ARGBToYUY2); }},
    {"zoriBGRToYCbCr422_8u_C3P3R", "libyuv ARGBToI422", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodePlanar<Order::BGR>(in, out, zoriBGRToYCbCr422_8u_C3P3R); },
     libyuvToI422},
    {"zoriBGRToYCbCr422_8u_AC4P3R", "libyuv ARGBToI422", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodePlanar<Order::BGRA>(in, out, zoriBGRToYCbCr422_8u_AC4P3R); },
     libyuvToI422},
    {"zoriRGBToYCbCr422_8u_C3P3R", "libyuv ARGBToI422", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodePlanar<Order::RGB>(in, out, zoriRGBToYCbCr422_8u_C3P3R); },
     libyuvToI422},
    {"zoriRGBToYCbCr422_8u_C3C2R", "libyuv ARGBToYUY2", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       return encodePacked<Order::RGB, YUY2>(in, out, zoriRGBToYCbCr422_8u_C3C2R);
     },
     [](const Picture& in, Picture& out) { libyuvToPacked<YUY2>(in, out, libyuv::ARGBToYUY2); }},
    {"zoriRGBToYCrCb422_8u_C3C2R", "libyuv ARGBToYUY2", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Our side writes YVYU while the peer writes YUY2. That is no conflict: each buffer is
       // unpacked by its own layout, so Cb is compared with Cb and Cr with Cr. Giving YUY2 on our
       // side as well would compare Cr with Cb.
       return encodePacked<Order::RGB, YVYU>(in, out, zoriRGBToYCrCb422_8u_C3C2R);
     },
     [](const Picture& in, Picture& out) { libyuvToPacked<YUY2>(in, out, libyuv::ARGBToYUY2); }},
    {"zoriRGBToYCbCr422_8u_P3C2R", "libyuv ARGBToYUY2", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodeFromPlanes<YUY2>(in, out, zoriRGBToYCbCr422_8u_P3C2R); },
     [](const Picture& in, Picture& out) { libyuvToPacked<YUY2>(in, out, libyuv::ARGBToYUY2); }},
    {"zoriRGBToYCrCb422_8u_P3C2R", "libyuv ARGBToYUY2", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuv,
     [](const Picture& in, Picture& out) { return encodeFromPlanes<YVYU>(in, out, zoriRGBToYCrCb422_8u_P3C2R); },
     [](const Picture& in, Picture& out) { libyuvToPacked<YUY2>(in, out, libyuv::ARGBToYUY2); }},
    {"zoriBGRToCbYCr422_8u_AC4C2R", "libyuv ARGBToUYVY", kRgb, Sampling::S422, Set::Bt601, kEncodeLibyuvUyvy,
     [](const Picture& in, Picture& out) {
       // The only encoder row with chroma-first packing. Both sides use UYVY, and the tolerance is
       // the separate one for this encoder, with Cr held to 1 instead of 2.
       return encodePacked<Order::BGRA, UYVY>(in, out, zoriBGRToCbYCr422_8u_AC4C2R);
     },
     [](const Picture& in, Picture& out) { libyuvToPacked<UYVY>(in, out, libyuv::ARGBToUYVY); }},
};

// The suite is instantiated once from the whole table, so a new row becomes a new test with no
// further code.
INSTANTIATE_TEST_SUITE_P(YCbCr422, Encoders, ::testing::ValuesIn(kEncoders), caseName);

// --- Decoders ---------------------------------------------------------------

constexpr uint8_t kAlpha = 0x5A;

// Decoders that have both peers take two rows, one for each. The sampling is S444 although the
// input is 4:2:2, because the outputs compared are R, G and B, which have a value at every pixel.
const Case kDecoders[] = {
    // YCbCr422 (YUY2).
    {"zoriYCbCr422ToBGR_8u_C2C3R", "libyuv YUY2ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::BGR, YUY2>(in, out, zoriYCbCr422ToBGR_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) { libyuvFromPacked<YUY2>(in, out, libyuv::YUY2ToARGB); }},
    {"zoriYCbCr422ToBGR_8u_C2C3R", "OpenCV COLOR_YUV2BGR_YUY2", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       // The same function as in the row above, now on studio-range codes and held to 1 in blue,
       // where the libyuv row has to allow 3. The stricter check covers the usual codes, the
       // looser one the extremes.
       return decodePacked<Order::BGR, YUY2>(in, out, zoriYCbCr422ToBGR_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::BGR, YUY2>(in, out, cv::COLOR_YUV2BGR_YUY2);
     }},
    {"zoriYCbCr422ToRGB_8u_C2C3R", "libyuv YUY2ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGB, YUY2>(in, out, zoriYCbCr422ToRGB_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) { libyuvFromPacked<YUY2>(in, out, libyuv::YUY2ToARGB); }},
    {"zoriYCbCr422ToRGB_8u_C2C3R", "OpenCV COLOR_YUV2RGB_YUY2", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGB, YUY2>(in, out, zoriYCbCr422ToRGB_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::RGB, YUY2>(in, out, cv::COLOR_YUV2RGB_YUY2);
     }},
    {"zoriYCbCr422ToBGR_8u_C2C4R", "libyuv YUY2ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // The C4 functions take the alpha to store as an argument. 0x5A is 90, while libyuv fills
       // that byte with 255, so the two results can only be expected to match in their colors.
       return decodePacked<Order::BGRA, YUY2>(in, out, zoriYCbCr422ToBGR_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) { libyuvFromPacked<YUY2>(in, out, libyuv::YUY2ToARGB); }},
    {"zoriYCbCr422ToBGR_8u_C2C4R", "OpenCV COLOR_YUV2BGRA_YUY2", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::BGRA, YUY2>(in, out, zoriYCbCr422ToBGR_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       // The BGRA code makes OpenCV write four channels, so deinterleave has to be told BGRA too;
       // with Order::BGR it would step three bytes through four-byte pixels.
       opencvFromPacked<Order::BGRA, YUY2>(in, out, cv::COLOR_YUV2BGRA_YUY2);
     }},
    {"zoriYCbCr422ToRGB_8u_C2C4R", "libyuv YUY2ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Our output is R, G, B, A and the peer's is B, G, R, A. Each is split by its own order
       // before the comparison.
       return decodePacked<Order::RGBA, YUY2>(in, out, zoriYCbCr422ToRGB_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) { libyuvFromPacked<YUY2>(in, out, libyuv::YUY2ToARGB); }},
    {"zoriYCbCr422ToRGB_8u_C2C4R", "OpenCV COLOR_YUV2RGBA_YUY2", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGBA, YUY2>(in, out, zoriYCbCr422ToRGB_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::RGBA, YUY2>(in, out, cv::COLOR_YUV2RGBA_YUY2);
     }},
    // YCrCb422 (YVYU): OpenCV only.
    {"zoriYCrCb422ToBGR_8u_C2C3R", "OpenCV COLOR_YUV2BGR_YVYU", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       // Both sides read Y0 Cr Y1 Cb here. A decoder that took the chroma bytes in YUY2 order
       // would exchange Cb and Cr and miss the tolerance of 1 wherever the two differ much.
       return decodePacked<Order::BGR, YVYU>(in, out, zoriYCrCb422ToBGR_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::BGR, YVYU>(in, out, cv::COLOR_YUV2BGR_YVYU);
     }},
    {"zoriYCrCb422ToRGB_8u_C2C3R", "OpenCV COLOR_YUV2RGB_YVYU", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGB, YVYU>(in, out, zoriYCrCb422ToRGB_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::RGB, YVYU>(in, out, cv::COLOR_YUV2RGB_YVYU);
     }},
    {"zoriYCrCb422ToBGR_8u_C2C4R", "OpenCV COLOR_YUV2BGRA_YVYU", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::BGRA, YVYU>(in, out, zoriYCrCb422ToBGR_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::BGRA, YVYU>(in, out, cv::COLOR_YUV2BGRA_YVYU);
     }},
    {"zoriYCrCb422ToRGB_8u_C2C4R", "OpenCV COLOR_YUV2RGBA_YVYU", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGBA, YVYU>(in, out, zoriYCrCb422ToRGB_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::RGBA, YVYU>(in, out, cv::COLOR_YUV2RGBA_YVYU);
     }},
    // CbYCr422 (UYVY).
    {"zoriCbYCr422ToBGR_8u_C2C4R", "libyuv UYVYToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       // Luma is at the odd bytes in these rows, so the layout and the peer function both change
       // from the YUY2 ones; changing only one of them would feed chroma to the luma input.
       return decodePacked<Order::BGRA, UYVY>(in, out, zoriCbYCr422ToBGR_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) { libyuvFromPacked<UYVY>(in, out, libyuv::UYVYToARGB); }},
    {"zoriCbYCr422ToBGR_8u_C2C4R", "OpenCV COLOR_YUV2BGRA_UYVY", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::BGRA, UYVY>(in, out, zoriCbYCr422ToBGR_8u_C2C4R, kAlpha);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::BGRA, UYVY>(in, out, cv::COLOR_YUV2BGRA_UYVY);
     }},
    {"zoriCbYCr422ToRGB_8u_C2C3R", "libyuv UYVYToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGB, UYVY>(in, out, zoriCbYCr422ToRGB_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) { libyuvFromPacked<UYVY>(in, out, libyuv::UYVYToARGB); }},
    {"zoriCbYCr422ToRGB_8u_C2C3R", "OpenCV COLOR_YUV2RGB_UYVY", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) {
       return decodePacked<Order::RGB, UYVY>(in, out, zoriCbYCr422ToRGB_8u_C2C3R);
     },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::RGB, UYVY>(in, out, cv::COLOR_YUV2RGB_UYVY);
     }},
    // Planar 4:2:2 (I422) to pixel order.
    {"zoriYCbCr422ToBGR_8u_P3C3R", "libyuv I422ToRGB24", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) { return decodePlanar<Order::BGR>(in, out, zoriYCbCr422ToBGR_8u_P3C3R); },
     [](const Picture& in, Picture& out) { libyuvFromI422<Order::BGR>(in, out, libyuv::I422ToRGB24); }},
    {"zoriYCbCr422ToRGB_8u_P3C3R", "libyuv I422ToRAW", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) { return decodePlanar<Order::RGB>(in, out, zoriYCbCr422ToRGB_8u_P3C3R); },
     [](const Picture& in, Picture& out) { libyuvFromI422<Order::RGB>(in, out, libyuv::I422ToRAW); }},
    // Packed 4:2:2 to planar R, G, B.
    {"zoriYCbCr422ToRGB_8u_C2P3R", "libyuv YUY2ToARGB", kYccFull, Sampling::S444, Set::Bt601, kDecodeLibyuv,
     [](const Picture& in, Picture& out) { return decodeToPlanes<YUY2>(in, out, zoriYCbCr422ToRGB_8u_C2P3R); },
     [](const Picture& in, Picture& out) { libyuvFromPacked<YUY2>(in, out, libyuv::YUY2ToARGB); }},
    {"zoriYCbCr422ToRGB_8u_C2P3R", "OpenCV COLOR_YUV2RGB_YUY2", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) { return decodeToPlanes<YUY2>(in, out, zoriYCbCr422ToRGB_8u_C2P3R); },
     [](const Picture& in, Picture& out) {
       // OpenCV writes interleaved RGB while our function writes three planes; both end as the
       // planes of a Picture, so the layouts need not match.
       opencvFromPacked<Order::RGB, YUY2>(in, out, cv::COLOR_YUV2RGB_YUY2);
     }},
    {"zoriYCrCb422ToRGB_8u_C2P3R", "OpenCV COLOR_YUV2RGB_YVYU", kYccStudio, Sampling::S444, Set::Bt601,
     kDecodeOpencv,
     [](const Picture& in, Picture& out) { return decodeToPlanes<YVYU>(in, out, zoriYCrCb422ToRGB_8u_C2P3R); },
     [](const Picture& in, Picture& out) {
       opencvFromPacked<Order::RGB, YVYU>(in, out, cv::COLOR_YUV2RGB_YVYU);
     }},
};

// Several functions occur twice in this table, with different peers. GoogleTest refuses duplicate
// parameter names within a suite, so caseName has to draw on more than the function name.
INSTANTIATE_TEST_SUITE_P(YCbCr422, Decoders, ::testing::ValuesIn(kDecoders), caseName);

// --- Packed 4:2:2 to gray ---------------------------------------------------

// The gray image is the luma bytes: both peers must give it byte for byte,
// and taking the byte after each luma byte (a chroma byte) must be caught.
TEST(YCbCr422ToGray, EqualsLibyuvAndOpencvAndCatchesAShiftedByte) {
  // Full-range codes are fine for both peers here, unlike in the color decoders: taking gray from
  // YUY2 copies the luma and applies no matrix, so OpenCV does not raise low codes.
  const Picture in = randomYcc(kWidth, kHeight, Sampling::S422, 0x6A7, Range::Full);
  const YccBuffer src = packYcc(in, Layout::YCbCr422);
  Image ours(kWidth, kHeight);
  // ASSERT rather than EXPECT: after a failure there is no gray image worth comparing, so the test
  // stops here.
  ASSERT_EQ(zoriYCbCr422ToGray_8u_C2C1R(src.ptr[0], src.step[0], ours.data(), ours.step, in.roi()), StatusOk);
  Image yuv(kWidth, kHeight);
  libyuv::YUY2ToY(src.ptr[0], src.step[0], yuv.data(), yuv.step, kWidth, kHeight);
  cv::Mat gray;
  cv::cvtColor(toCvPacked422(in, Layout::YCbCr422), gray, cv::COLOR_YUV2GRAY_YUY2);
  const Image opencvGray = fromCvPixels(gray);
  // agrees compares Pictures, so the gray image is put in as plane 0 of a blank one. The chroma
  // planes are blank on both sides and cannot cause a difference, which leaves luma to decide the
  // result.
  auto asPicture = [](const Image& g) {
    Picture p = blankPicture(g.width, g.height, Sampling::S420);
    p.planes[0] = g;
    return p;
  };
  EXPECT_TRUE(agrees(asPicture(ours), asPicture(yuv), kExact, kYccPlanes)) << "libyuv YUY2ToY";
  EXPECT_TRUE(agrees(asPicture(ours), asPicture(opencvGray), kExact, kYccPlanes)) << "OpenCV COLOR_YUV2GRAY_YUY2";
  // The planted fault: every pixel from the byte after its luma byte.
  Image shifted(kWidth, kHeight);
  // Luma is at byte 2x, so 2x + 1 is the chroma byte after it: x = 0 reads byte 1 (Cb), x = 1
  // reads byte 3 (Cr). The last x reads byte 2 * kWidth - 1, still inside the row.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) shifted.at(x, y) = src.planes[0].row(y)[2 * x + 1];
  // This shows that the exact comparison can fail at all. Without it, a comparison that accepted
  // anything would let the two checks above pass unnoticed.
  EXPECT_FALSE(agrees(asPicture(shifted), asPicture(yuv), kExact, kYccPlanes));
}

}  // namespace
}  // namespace zorcc::peers
