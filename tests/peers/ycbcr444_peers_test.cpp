// RGB to and from YCbCr 4:4:4 against libyuv's I444 conversions (OpenCV's
// 4:4:4 YCrCb is full range, so it is no peer here).
#include <libyuv.h>

#include "peers/cases.h"

namespace zorcc::peers {
namespace {

// --- Peers ------------------------------------------------------------------

void libyuvArgbToI444(const Picture& in, Picture& out) {
  // One BGRA source and one planar result serve as reference for all five encoders, whatever
  // layouts those read and write, because the comparison happens after unpacking.
  const Image src = interleave(in, Order::BGRA);
  YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S444, Layout::Planar);
  libyuv::ARGBToI444(src.data(), src.step, dst.ptr[0], dst.step[0], dst.ptr[1], dst.step[1], dst.ptr[2], dst.step[2],
                     in.width(), in.height());
  out = unpackYcc(dst);
}

// libyuv's I444 decoders, by the pixel order they write.
template <Order O>
void libyuvI444To(const Picture& in, Picture& out, bool bt709 = false) {
  const YccBuffer src = packYcc(in, Layout::Planar);
  // The size has to match the branch taken below: the RGB24 function writes three bytes a pixel,
  // the ARGB function four.
  Image dst(in.width(), in.height(), O == Order::RGB || O == Order::BGR ? 3 : 4);
  // Both sets are for studio-range codes; they differ in the matrix. The flag must agree with the
  // color set and the tolerance in the table row, since nothing else links them.
  const auto* k = bt709 ? &libyuv::kYuvH709Constants : &libyuv::kYuvI601Constants;
  // The same matrix with the roles of the chroma planes exchanged. libyuv writes blue first; given
  // V in place of U together with these constants, it computes red where blue would go, so the
  // bytes come out as R, G, B. Swapping only the planes or only the constants would give wrong
  // colors.
  const auto* kSwapped = bt709 ? &libyuv::kYvuH709Constants : &libyuv::kYvuI601Constants;
  const uint8_t *y = src.ptr[0], *u = src.ptr[1], *v = src.ptr[2];
  const int sy = src.step[0], su = src.step[1], sv = src.step[2], w = in.width(), h = in.height();
  // O is known at compile time, so at most one of these four branches is kept for each
  // instantiation. An order that none of them names would leave dst unwritten, so a new order
  // needs its own branch.
  if constexpr (O == Order::BGR) libyuv::I444ToRGB24Matrix(y, sy, u, su, v, sv, dst.data(), dst.step, k, w, h);
  // RGB order: libyuv's trick of the swapped-chroma constants and planes.
  if constexpr (O == Order::RGB) libyuv::I444ToRGB24Matrix(y, sy, v, sv, u, su, dst.data(), dst.step, kSwapped, w, h);
  if constexpr (O == Order::BGRA) libyuv::I444ToARGBMatrix(y, sy, u, su, v, sv, dst.data(), dst.step, k, w, h);
  // Only the first three bytes change places under the swap; alpha stays last, which makes the
  // result RGBA.
  if constexpr (O == Order::RGBA) libyuv::I444ToARGBMatrix(y, sy, v, sv, u, su, dst.data(), dst.step, kSwapped, w, h);
  out = deinterleave(dst, O);
}

// --- Tolerances (the largest difference measured over the check's input,
// with the reason the two sides differ at all) ------------------------------

// Measured 1, 1, 1. Our block paths use 14- and 16-bit fixed-point forms
// within one code of the exact 16-bit form; libyuv's rows use 8-bit weights
// (66, 129, 25 and 112, 74, 38 over 256), also within a code of it.
constexpr Tolerance kEncode444{{1, 1, 1}, "8-bit weights in libyuv, 14- and 16-bit forms here"};
// Measured 1, 1, 3. libyuv's BT.601 rows cap the Cb-to-B gain at 2.0
// (2.017 here), which moves B by up to 127 x 0.017 = 2.2 codes at the
// chroma extremes; R and G differ by the rounding of libyuv's 6-bit gains.
constexpr Tolerance kDecode601{{1, 1, 3}, "libyuv caps Cb-to-B at 2.0 (2.017 here) and rounds 6-bit gains"};
// Measured 1, 2, 15. libyuv's BT.709 constants cap the Cb-to-B gain at 2.0
// where BT.709 asks for 2.115: B moves by up to 127 x 0.115 = 14.6 codes at
// the extremes of Cb. R and G follow BT.709 as closely as the BT.601 ones.
constexpr Tolerance kDecode709{{1, 2, 15}, "libyuv caps Cb-to-B at 2.0 (2.115 in BT.709)"};

// --- Encoders ---------------------------------------------------------------

Case encoder(const char* name, StatusCode (*run)(const Picture&, Picture&)) {
  // Fills in the columns that all encoder rows share, so a row holds only the name and our call.
  // run is a plain function pointer, so the lambdas passed to it must not capture anything.
  return {name, "libyuv ARGBToI444", rgbInput(), Sampling::S444, Set::Bt601, kEncode444, run, libyuvArgbToI444};
}

const Case kEncoders[] = {
    encoder("zoriRGBToYCbCr_8u_C3R",
            [](const Picture& in, Picture& out) {
              const Image src = interleave(in, Order::RGB);
              // Pixel444 keeps Y, Cb and Cr together in one plane, which is why only ptr[0] and
              // step[0] go to the function.
              YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S444, Layout::Pixel444);
              const StatusCode s = zoriRGBToYCbCr_8u_C3R(src.data(), src.step, dst.ptr[0], dst.step[0], in.roi());
              out = unpackYcc(dst);
              return s;
            }),
    encoder("zoriRGBToYCbCr_8u_AC4R",
            [](const Picture& in, Picture& out) {
              const Image src = interleave(in, Order::RGBA);
              // The AC4 form has four bytes a pixel on both sides. With Pixel444 here, unpackYcc
              // would advance three bytes at a time and mix up the channels from the second pixel
              // on.
              YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S444, Layout::Pixel444AC4);
              const StatusCode s = zoriRGBToYCbCr_8u_AC4R(src.data(), src.step, dst.ptr[0], dst.step[0], in.roi());
              out = unpackYcc(dst);
              return s;
            }),
    encoder("zoriRGBToYCbCr_8u_C3P3R",
            [](const Picture& in, Picture& out) {
              const Image src = interleave(in, Order::RGB);
              YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S444, Layout::Planar);
              // One step stands for all three planes. That holds only because 4:4:4 chroma is as
              // wide as luma; the planar 4:2:2 functions take a step for each plane instead.
              const StatusCode s = zoriRGBToYCbCr_8u_C3P3R(src.data(), src.step, dst.ptrs(), dst.step[0], in.roi());
              out = unpackYcc(dst);
              return s;
            }),
    encoder("zoriRGBToYCbCr_8u_AC4P3R",
            [](const Picture& in, Picture& out) {
              const Image src = interleave(in, Order::RGBA);
              YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S444, Layout::Planar);
              const StatusCode s = zoriRGBToYCbCr_8u_AC4P3R(src.data(), src.step, dst.ptrs(), dst.step[0], in.roi());
              out = unpackYcc(dst);
              return s;
            }),
    encoder("zoriRGBToYCbCr_8u_P3R",
            [](const Picture& in, Picture& out) {
              // Both sides are planar here, but each has its own step: the color planes use that
              // of the PlaneSet, the output planes that of the luma plane.
              const PlaneSet src = planeSet(in);
              YccBuffer dst = blankYcc(in.width(), in.height(), Sampling::S444, Layout::Planar);
              const StatusCode s = zoriRGBToYCbCr_8u_P3R(src.cptrs(), src.step(), dst.ptrs(), dst.step[0], in.roi());
              out = unpackYcc(dst);
              return s;
            }),
};

// The Encoders suite is also instantiated for 4:2:2, and the prefix is what keeps the two sets of
// test names apart.
INSTANTIATE_TEST_SUITE_P(YCbCr444, Encoders, ::testing::ValuesIn(kEncoders), caseName);

// --- Decoders ---------------------------------------------------------------

// Our planar-source decoders, by the pixel order they write.
template <Order O, typename Fn, typename... Alpha>
StatusCode decodePlanar(const Picture& in, Picture& out, Fn fn, Alpha... alpha) {
  // The source step is that of the luma plane alone, so this wrapper suits 4:4:4 only. The alpha
  // pack is empty for three-channel destinations and holds one value for four-channel ones.
  const YccBuffer src = packYcc(in, Layout::Planar);
  Image dst(in.width(), in.height(), O == Order::RGB || O == Order::BGR ? 3 : 4);
  const StatusCode s = fn(src.cptrs(), src.step[0], dst.data(), dst.step, in.roi(), alpha...);
  out = deinterleave(dst, O);
  return s;
}

// Defined before the table that reads it, so that it is already built when the table is
// initialized.
const Input kYccFull = yccInput(Sampling::S444, Range::Full);

const Case kDecoders[] = {
    {"zoriYCbCrToBGR_8u_P3C3R", "libyuv I444ToRGB24Matrix", kYccFull, Sampling::S444, Set::Bt601, kDecode601,
     [](const Picture& in, Picture& out) { return decodePlanar<Order::BGR>(in, out, zoriYCbCrToBGR_8u_P3C3R); },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::BGR>(in, out); }},
    {"zoriYCbCrToBGR_8u_P3C4R", "libyuv I444ToARGBMatrix", kYccFull, Sampling::S444, Set::Bt601, kDecode601,
     [](const Picture& in, Picture& out) {
       // The cast gives the pack the type uint8_t; a bare 0x5A would be deduced and passed on as
       // int.
       return decodePlanar<Order::BGRA>(in, out, zoriYCbCrToBGR_8u_P3C4R, uint8_t(0x5A));
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::BGRA>(in, out); }},
    {"zoriYCbCrToRGB_8u_P3C3R", "libyuv I444ToRGB24Matrix (swapped chroma)", kYccFull, Sampling::S444, Set::Bt601,
     kDecode601,
     [](const Picture& in, Picture& out) { return decodePlanar<Order::RGB>(in, out, zoriYCbCrToRGB_8u_P3C3R); },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::RGB>(in, out); }},
    {"zoriYCbCrToRGB_8u_P3C4R", "libyuv I444ToARGBMatrix (swapped chroma)", kYccFull, Sampling::S444, Set::Bt601,
     kDecode601,
     [](const Picture& in, Picture& out) {
       return decodePlanar<Order::RGBA>(in, out, zoriYCbCrToRGB_8u_P3C4R, uint8_t(0x5A));
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::RGBA>(in, out); }},
    {"zoriYCbCrToRGB_8u_C3R", "libyuv I444ToRGB24Matrix (swapped chroma)", kYccFull, Sampling::S444, Set::Bt601,
     kDecode601,
     [](const Picture& in, Picture& out) {
       // Only our side reads pixel-order YCbCr. The peer packs the same picture as planes, so both
       // decode identical codes from different layouts.
       const YccBuffer src = packYcc(in, Layout::Pixel444);
       Image dst(in.width(), in.height(), 3);
       const StatusCode s = zoriYCbCrToRGB_8u_C3R(src.ptr[0], src.step[0], dst.data(), dst.step, in.roi());
       out = deinterleave(dst, Order::RGB);
       return s;
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::RGB>(in, out); }},
    {"zoriYCbCrToRGB_8u_AC4R", "libyuv I444ToARGBMatrix (swapped chroma)", kYccFull, Sampling::S444, Set::Bt601,
     kDecode601,
     [](const Picture& in, Picture& out) {
       // The source has a fourth byte in each pixel, and the call takes no alpha value, unlike the
       // planar-to-C4 functions above.
       const YccBuffer src = packYcc(in, Layout::Pixel444AC4);
       Image dst(in.width(), in.height(), 4);
       const StatusCode s = zoriYCbCrToRGB_8u_AC4R(src.ptr[0], src.step[0], dst.data(), dst.step, in.roi());
       out = deinterleave(dst, Order::RGBA);
       return s;
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::RGBA>(in, out); }},
    {"zoriYCbCrToRGB_8u_P3R", "libyuv I444ToRGB24Matrix (swapped chroma)", kYccFull, Sampling::S444, Set::Bt601,
     kDecode601,
     [](const Picture& in, Picture& out) {
       const YccBuffer src = packYcc(in, Layout::Planar);
       PlaneSet dst = blankPlaneSet(in.width(), in.height());
       const StatusCode s = zoriYCbCrToRGB_8u_P3R(src.cptrs(), src.step[0], dst.ptrs(), dst.step(), in.roi());
       out = fromPlaneSet(dst);
       return s;
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::RGB>(in, out); }},
    {"zoriYCbCrToBGR_709CSC_8u_P3C3R", "libyuv I444ToRGB24Matrix (BT.709)", kYccFull, Sampling::S444, Set::Bt709,
     kDecode709,
     [](const Picture& in, Picture& out) {
       // BT.709 has to be chosen in three places in this row: the color set, the tolerance, and
       // the true passed to the peer. Omitting the last would fall back to BT.601 constants and
       // compare two different matrices.
       return decodePlanar<Order::BGR>(in, out, zoriYCbCrToBGR_709CSC_8u_P3C3R);
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::BGR>(in, out, true); }},
    {"zoriYCbCrToBGR_709CSC_8u_P3C4R", "libyuv I444ToARGBMatrix (BT.709)", kYccFull, Sampling::S444, Set::Bt709,
     kDecode709,
     [](const Picture& in, Picture& out) {
       return decodePlanar<Order::BGRA>(in, out, zoriYCbCrToBGR_709CSC_8u_P3C4R, uint8_t(0x5A));
     },
     [](const Picture& in, Picture& out) { libyuvI444To<Order::BGRA>(in, out, true); }},
};

// Unlike the 4:2:2 decoders, each function has a single row here, with libyuv as its only peer.
INSTANTIATE_TEST_SUITE_P(YCbCr444, Decoders, ::testing::ValuesIn(kDecoders), caseName);

}  // namespace
}  // namespace zorcc::peers
