// YCbCr layout conversions against libyuv: 4:2:2 repacking between YUY2,
// YVYU, UYVY and I422, 4:2:2 to 4:2:0, 4:2:0 to 4:2:2 and the 4:2:0 plane
// form changes. No arithmetic on either side: every case is exact. Where
// libyuv resamples chroma and ours keeps or repeats rows (libyuv averages a
// row pair going to 4:2:0 and interpolates rows going to 4:2:2), the inputs
// have equal chroma rows so that resampling has nothing to change. The 4:1:1,
// 1620, interlaced and filtered-luma converters have no peer.
#include <libyuv.h>

#include <tuple>
#include <utility>
#include <vector>

#include "peers/cases.h"

namespace zorcc::peers {
namespace {

enum class Shape { Packed, Planar, TwoPlane };

constexpr Shape shapeOf(Layout l) {
  switch (l) {
    case Layout::Planar:
    case Layout::PlanarCrCb: return Shape::Planar;
    case Layout::TwoPlane:
    case Layout::TwoPlaneCrCb: return Shape::TwoPlane;
    default: return Shape::Packed;
  }
}

// Our arguments for a side: packed (pointer, step), planar (pointer array,
// step array) or two-plane (luma pointer and step, chroma pointer and step).
template <Layout L>
auto ourSource(const YccBuffer& b) {
  if constexpr (shapeOf(L) == Shape::Packed) return std::tuple<const uint8_t*, int32_t>(b.ptr[0], b.step[0]);
  else if constexpr (shapeOf(L) == Shape::Planar) return std::tuple(b.cptrs(), b.steps());
  else return std::tuple<const uint8_t*, int32_t, const uint8_t*, int32_t>(b.ptr[0], b.step[0], b.ptr[1], b.step[1]);
}
template <Layout L>
auto ourDestination(YccBuffer& b) {
  if constexpr (shapeOf(L) == Shape::Packed) return std::tuple(b.ptr[0], b.step[0]);
  else if constexpr (shapeOf(L) == Shape::Planar) return std::tuple(b.ptrs(), b.steps());
  else return std::tuple(b.ptr[0], b.step[0], b.ptr[1], b.step[1]);
}

// libyuv's arguments: every plane as pointer and stride, in plane order.
template <Layout L>
auto peerSource(const YccBuffer& b) {
  const uint8_t* const* p = b.cptrs();
  if constexpr (shapeOf(L) == Shape::Packed) return std::tuple(p[0], int(b.step[0]));
  else if constexpr (shapeOf(L) == Shape::Planar)
    return std::tuple(p[0], int(b.step[0]), p[1], int(b.step[1]), p[2], int(b.step[2]));
  else return std::tuple(p[0], int(b.step[0]), p[1], int(b.step[1]));
}
template <Layout L>
auto peerDestination(YccBuffer& b) {
  if constexpr (shapeOf(L) == Shape::Packed) return std::tuple(b.ptr[0], int(b.step[0]));
  else if constexpr (shapeOf(L) == Shape::Planar)
    return std::tuple(b.ptr[0], int(b.step[0]), b.ptr[1], int(b.step[1]), b.ptr[2], int(b.step[2]));
  else return std::tuple(b.ptr[0], int(b.step[0]), b.ptr[1], int(b.step[1]));
}

Sampling samplingOf(Layout l, Sampling planar) { return shapeOf(l) == Shape::Packed ? Sampling::S422 : planar; }

// One case: our export from layout In to Out, and the peer function from
// PeerIn to PeerOut. The peer's layouts name how its planes are read: a
// libyuv I422 function given the planes of a PlanarCrCb buffer sees Cr as
// its U, so I422ToYUY2 then writes Y0 Cr Y1 Cb.
template <Layout In, Sampling SIn, Layout Out, Sampling SOut, auto Ours, Layout PeerIn, Layout PeerOut, auto Peer>
Case layoutCase(const char* ours, const char* peer, int chromaRunY = 1) {
  return {ours,
          peer,
          yccInput(SIn, Range::Full, chromaRunY),
          SOut,
          Set::None,
          kExact,
          [](const Picture& in, Picture& out) {
            const YccBuffer src = packYcc(in, In);
            YccBuffer dst = blankYcc(in.width(), in.height(), samplingOf(Out, SOut), Out);
            const StatusCode s =
                std::apply(Ours, std::tuple_cat(ourSource<In>(src), ourDestination<Out>(dst), std::tuple(in.roi())));
            out = unpackYcc(dst);
            return s;
          },
          [](const Picture& in, Picture& out) {
            const YccBuffer src = packYcc(in, PeerIn);
            YccBuffer dst = blankYcc(in.width(), in.height(), samplingOf(PeerOut, SOut), PeerOut);
            std::apply(Peer, std::tuple_cat(peerSource<PeerIn>(src), peerDestination<PeerOut>(dst),
                                            std::tuple(in.width(), in.height())));
            out = unpackYcc(dst);
          }};
}

// A libyuv repacking through I422: packed to planar, then planar to packed.
template <auto ToI422, auto FromI422, bool SwapChroma>
int viaI422(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int w, int h) {
  const int cw = w / 2;
  std::vector<uint8_t> y(size_t(w) * size_t(h)), u(size_t(cw) * size_t(h)), v(size_t(cw) * size_t(h));
  ToI422(src, srcStride, y.data(), w, u.data(), cw, v.data(), cw, w, h);
  if (SwapChroma) std::swap(u, v);
  return FromI422(y.data(), w, u.data(), cw, v.data(), cw, dst, dstStride, w, h);
}

using enum Layout;
constexpr Sampling S422 = Sampling::S422;
constexpr Sampling S420 = Sampling::S420;
// Chroma rows in pairs (4:2:2 sources, libyuv averaging the pair) or all
// equal down each column (4:2:0 sources, libyuv interpolating rows).
constexpr int kRowPairs = 2;
constexpr int kColumns = kHeight;

const Case kLayouts[] = {
    // 4:2:2 repacking.
    layoutCase<CbYCr422, S422, Planar, S422, zoriCbYCr422ToYCbCr422_8u_C2P3R, CbYCr422, Planar, libyuv::UYVYToI422>(
        "zoriCbYCr422ToYCbCr422_8u_C2P3R", "libyuv UYVYToI422"),
    layoutCase<CbYCr422, S422, YCbCr422, S422, zoriCbYCr422ToYCbCr422_8u_C2R, CbYCr422, YCbCr422,
               viaI422<libyuv::UYVYToI422, libyuv::I422ToYUY2, false>>("zoriCbYCr422ToYCbCr422_8u_C2R",
                                                                       "libyuv UYVYToI422, I422ToYUY2"),
    layoutCase<YCbCr422, S422, CbYCr422, S422, zoriYCbCr422ToCbYCr422_8u_C2R, YCbCr422, CbYCr422,
               viaI422<libyuv::YUY2ToI422, libyuv::I422ToUYVY, false>>("zoriYCbCr422ToCbYCr422_8u_C2R",
                                                                       "libyuv YUY2ToI422, I422ToUYVY"),
    layoutCase<Planar, S422, CbYCr422, S422, zoriYCbCr422ToCbYCr422_8u_P3C2R, Planar, CbYCr422, libyuv::I422ToUYVY>(
        "zoriYCbCr422ToCbYCr422_8u_P3C2R", "libyuv I422ToUYVY"),
    layoutCase<YCbCr422, S422, YCrCb422, S422, zoriYCbCr422ToYCrCb422_8u_C2R, YCbCr422, YCrCb422,
               viaI422<libyuv::YUY2ToI422, libyuv::I422ToYUY2, true>>(
        "zoriYCbCr422ToYCrCb422_8u_C2R", "libyuv YUY2ToI422, I422ToYUY2 with U and V exchanged"),
    layoutCase<Planar, S422, YCrCb422, S422, zoriYCbCr422ToYCrCb422_8u_P3C2R, PlanarCrCb, YCrCb422,
               libyuv::I422ToYUY2>("zoriYCbCr422ToYCrCb422_8u_P3C2R", "libyuv I422ToYUY2 with U and V exchanged"),
    layoutCase<YCbCr422, S422, Planar, S422, zoriYCbCr422_8u_C2P3R, YCbCr422, Planar, libyuv::YUY2ToI422>(
        "zoriYCbCr422_8u_C2P3R", "libyuv YUY2ToI422"),
    layoutCase<Planar, S422, YCbCr422, S422, zoriYCbCr422_8u_P3C2R, Planar, YCbCr422, libyuv::I422ToYUY2>(
        "zoriYCbCr422_8u_P3C2R", "libyuv I422ToYUY2"),
    layoutCase<YCrCb422, S422, Planar, S422, zoriYCrCb422ToYCbCr422_8u_C2P3R, YCrCb422, PlanarCrCb,
               libyuv::YUY2ToI422>("zoriYCrCb422ToYCbCr422_8u_C2P3R", "libyuv YUY2ToI422 with U and V exchanged"),
    // 4:2:2 to 4:2:0: ours keeps the even rows' chroma, libyuv averages.
    layoutCase<YCbCr422, S422, Planar, S420, zoriYCbCr422ToYCbCr420_8u_C2P3R, YCbCr422, Planar, libyuv::YUY2ToI420>(
        "zoriYCbCr422ToYCbCr420_8u_C2P3R", "libyuv YUY2ToI420", kRowPairs),
    // libyuv's YUY2ToNV12 garbles the last chroma pairs of a row whose width
    // is not a multiple of its block (254 here): its I420 twin stands in.
    layoutCase<YCbCr422, S422, TwoPlane, S420, zoriYCbCr422ToYCbCr420_8u_C2P2R, YCbCr422, Planar,
               libyuv::YUY2ToI420>("zoriYCbCr422ToYCbCr420_8u_C2P2R", "libyuv YUY2ToI420", kRowPairs),
    layoutCase<CbYCr422, S422, Planar, S420, zoriCbYCr422ToYCbCr420_8u_C2P3R, CbYCr422, Planar, libyuv::UYVYToI420>(
        "zoriCbYCr422ToYCbCr420_8u_C2P3R", "libyuv UYVYToI420", kRowPairs),
    layoutCase<CbYCr422, S422, TwoPlane, S420, zoriCbYCr422ToYCbCr420_8u_C2P2R, CbYCr422, TwoPlane,
               libyuv::UYVYToNV12>("zoriCbYCr422ToYCbCr420_8u_C2P2R", "libyuv UYVYToNV12", kRowPairs),
    layoutCase<CbYCr422, S422, PlanarCrCb, S420, zoriCbYCr422ToYCrCb420_8u_C2P3R, CbYCr422, Planar,
               libyuv::UYVYToI420>("zoriCbYCr422ToYCrCb420_8u_C2P3R", "libyuv UYVYToI420", kRowPairs),
    layoutCase<YCbCr422, S422, PlanarCrCb, S420, zoriYCbCr422ToYCrCb420_8u_C2P3R, YCbCr422, Planar,
               libyuv::YUY2ToI420>("zoriYCbCr422ToYCrCb420_8u_C2P3R", "libyuv YUY2ToI420", kRowPairs),
    layoutCase<YCbCr422, S422, TwoPlaneCrCb, S420, zoriYCbCr422ToYCrCb420_8u_C2P2R, YCbCr422, Planar,
               libyuv::YUY2ToI420>("zoriYCbCr422ToYCrCb420_8u_C2P2R", "libyuv YUY2ToI420", kRowPairs),
    layoutCase<YCrCb422, S422, Planar, S420, zoriYCrCb422ToYCbCr420_8u_C2P3R, YCrCb422, PlanarCrCb,
               libyuv::YUY2ToI420>("zoriYCrCb422ToYCbCr420_8u_C2P3R", "libyuv YUY2ToI420 with U and V exchanged",
                                   kRowPairs),
    layoutCase<Planar, S422, Planar, S420, zoriYCbCr422ToYCbCr420_8u_P3R, Planar, Planar, libyuv::I422ToI420>(
        "zoriYCbCr422ToYCbCr420_8u_P3R", "libyuv I422ToI420", kRowPairs),
    layoutCase<Planar, S422, TwoPlane, S420, zoriYCbCr422ToYCbCr420_8u_P3P2R, Planar, Planar, libyuv::I422ToI420>(
        "zoriYCbCr422ToYCbCr420_8u_P3P2R", "libyuv I422ToI420", kRowPairs),
    // 4:2:0 to 4:2:2: ours repeats each chroma row; libyuv's packed writers
    // do too, its planar I420ToI422 interpolates.
    layoutCase<Planar, S420, Planar, S422, zoriYCbCr420ToYCbCr422_8u_P3R, Planar, Planar, libyuv::I420ToI422>(
        "zoriYCbCr420ToYCbCr422_8u_P3R", "libyuv I420ToI422", kColumns),
    layoutCase<TwoPlane, S420, Planar, S422, zoriYCbCr420ToYCbCr422_8u_P2P3R, Planar, Planar, libyuv::I420ToI422>(
        "zoriYCbCr420ToYCbCr422_8u_P2P3R", "libyuv I420ToI422", kColumns),
    layoutCase<PlanarCrCb, S420, Planar, S422, zoriYCrCb420ToYCbCr422_8u_P3R, Planar, Planar, libyuv::I420ToI422>(
        "zoriYCrCb420ToYCbCr422_8u_P3R", "libyuv I420ToI422", kColumns),
    layoutCase<TwoPlane, S420, YCbCr422, S422, zoriYCbCr420ToYCbCr422_8u_P2C2R, Planar, YCbCr422,
               libyuv::I420ToYUY2>("zoriYCbCr420ToYCbCr422_8u_P2C2R", "libyuv I420ToYUY2"),
    layoutCase<TwoPlane, S420, CbYCr422, S422, zoriYCbCr420ToCbYCr422_8u_P2C2R, Planar, CbYCr422,
               libyuv::I420ToUYVY>("zoriYCbCr420ToCbYCr422_8u_P2C2R", "libyuv I420ToUYVY"),
    layoutCase<PlanarCrCb, S420, YCbCr422, S422, zoriYCrCb420ToYCbCr422_8u_P3C2R, Planar, YCbCr422,
               libyuv::I420ToYUY2>("zoriYCrCb420ToYCbCr422_8u_P3C2R", "libyuv I420ToYUY2"),
    layoutCase<PlanarCrCb, S420, CbYCr422, S422, zoriYCrCb420ToCbYCr422_8u_P3C2R, Planar, CbYCr422,
               libyuv::I420ToUYVY>("zoriYCrCb420ToCbYCr422_8u_P3C2R", "libyuv I420ToUYVY"),
    // 4:2:0 to 4:2:2 with four-tap row interpolation: on equal rows both
    // sides repeat them.
    layoutCase<TwoPlane, S420, Planar, S422, zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R, Planar, Planar,
               libyuv::I420ToI422>("zoriYCbCr420ToYCbCr422_Filter_8u_P2P3R", "libyuv I420ToI422", kColumns),
    layoutCase<Planar, S420, Planar, S422, zoriYCbCr420ToYCbCr422_Filter_8u_P3R, Planar, Planar, libyuv::I420ToI422>(
        "zoriYCbCr420ToYCbCr422_Filter_8u_P3R", "libyuv I420ToI422", kColumns),
    layoutCase<PlanarCrCb, S420, Planar, S422, zoriYCrCb420ToYCbCr422_Filter_8u_P3R, Planar, Planar,
               libyuv::I420ToI422>("zoriYCrCb420ToYCbCr422_Filter_8u_P3R", "libyuv I420ToI422", kColumns),
    // 4:2:0 plane forms.
    layoutCase<TwoPlane, S420, Planar, S420, zoriYCbCr420_8u_P2P3R, TwoPlane, Planar, libyuv::NV12ToI420>(
        "zoriYCbCr420_8u_P2P3R", "libyuv NV12ToI420"),
    layoutCase<Planar, S420, TwoPlane, S420, zoriYCbCr420_8u_P3P2R, Planar, TwoPlane, libyuv::I420ToNV12>(
        "zoriYCbCr420_8u_P3P2R", "libyuv I420ToNV12"),
    layoutCase<TwoPlane, S420, Planar, S420, zoriYCbCr420ToYCrCb420_8u_P2P3R, TwoPlane, Planar, libyuv::NV12ToI420>(
        "zoriYCbCr420ToYCrCb420_8u_P2P3R", "libyuv NV12ToI420"),
    layoutCase<PlanarCrCb, S420, TwoPlane, S420, zoriYCrCb420ToYCbCr420_8u_P3P2R, Planar, TwoPlane,
               libyuv::I420ToNV12>("zoriYCrCb420ToYCbCr420_8u_P3P2R", "libyuv I420ToNV12"),
};

INSTANTIATE_TEST_SUITE_P(YCbCrLayouts, Layouts, ::testing::ValuesIn(kLayouts), caseName);

}  // namespace
}  // namespace zorcc::peers
