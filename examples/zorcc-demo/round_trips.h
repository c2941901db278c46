// Round trips through subsampled layouts: RGB (or BGR) to YCbCr or analog
// YUV in some sampling and layout, and back again with the matching
// inverse, through the library's public interface only.
#pragma once

#include <cstdint>
#include <vector>

#include "families.h"
#include "image.h"
#include "zorcc.h"

namespace demo {

enum class Sampling { S444, S422, S420, S411 };

// Buffers shared by every round trip, allocated once for the picture's
// size: the source picture in each pixel order, room for the intermediate
// YCbCr image in any layout, and the decoded result.
class Workspace {
 public:
  explicit Workspace(const Image& rgb);

  int width() const { return w_; }
  int height() const { return h_; }
  RoiSize roi() const { return {w_, h_}; }

  // The source picture, alpha 255 in the four-channel orders.
  const Image& rgb() const { return rgb_; }
  const Image& bgr() const { return bgr_; }
  const Image& rgba() const { return rgba_; }
  const Image& bgra() const { return bgra_; }

  // The source picture as three planes R, G, B sharing the step width().
  const uint8_t* const* rgbPlanes() const { return rgbPlane_; }

  // Intermediate YCbCr or YUV: pixel-order or packed (`bytesPerPixel` a pixel),
  // planar at a sampling, or two-plane 4:2:0 (luma, then interleaved
  // chroma with its own step). A second planar set serves conversions
  // between layouts.
  uint8_t* packed() { return packed_.data(); }
  int32_t packedStep(int bytesPerPixel) const { return int32_t(w_ * bytesPerPixel); }
  uint8_t* const* planes(Sampling s);
  const uint8_t* const* cplanes(Sampling s);
  const int32_t* planeSteps(Sampling s);
  uint8_t* const* planes2(Sampling s);
  const uint8_t* const* cplanes2(Sampling s);
  int32_t chromaStep420() const { return int32_t(w_ / 2 * 2); }

  // Decoded result in any order, read back as RGB by result().
  enum class Order { RGB, BGR, RGBA, BGRA, PlanarRGB };
  uint8_t* out(Order o);
  int32_t outStep(Order o) const;
  uint8_t* const* outPlanes();
  Image result(Order o) const;

  // A plane of the planar intermediate (0 Y, 1 Cb or U, 2 Cr or V) as a
  // gray image.
  Image planeImage(Sampling s, int plane) const;

 private:
  int chromaW(Sampling s) const { return s == Sampling::S444 ? w_ : s == Sampling::S411 ? w_ / 4 : w_ / 2; }
  int chromaH(Sampling s) const { return s == Sampling::S420 ? h_ / 2 : h_; }
  void layout(Sampling s);

  int w_, h_;
  Image rgb_, bgr_, rgba_, bgra_;
  std::vector<uint8_t> rgbPlaneBytes_[3];
  const uint8_t* rgbPlane_[3] = {};
  std::vector<uint8_t> packed_;
  std::vector<uint8_t> plane_[3], plane2_[3];
  uint8_t* p_[3] = {};
  const uint8_t* cp_[3] = {};
  uint8_t* p2_[3] = {};
  const uint8_t* cp2_[3] = {};
  int32_t step_[3] = {};
  Image out3_, out4_;
  std::vector<uint8_t> outPlane_[3];
  uint8_t* op_[3] = {};
};

struct RoundTrip {
  const char* name;     // what the table shows
  const char* file;     // file name stem of its images
  const char* forward;  // the two exports
  const char* inverse;
  Sampling sampling;
  bool planar;  // the intermediate is planar: its planes are written too
  Workspace::Order order;
  StatusCode (*encode)(Workspace&);
  StatusCode (*decode)(Workspace&);
  // The lowest PSNR over all channels (dB) the round trip may give on the
  // built-in test picture; below it, the check run fails.
  double floorDb;
};

const std::vector<RoundTrip>& ycbcrRoundTrips();
const std::vector<RoundTrip>& yuvRoundTrips();

// Runs each round trip on the context's picture and adds an exhibit per
// round trip: the result, the planes of a planar intermediate (named
// `planeNames`, e.g. {"Y", "Cb", "Cr"}), PSNR per channel and throughput.
void showRoundTrips(Context& ctx, const std::vector<RoundTrip>& trips, const char* const planeNames[3]);

}  // namespace demo
