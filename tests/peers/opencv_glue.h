// Moving pictures into and out of the buffers OpenCV's cvtColor takes: its
// 4:2:0 formats are single contiguous matrices (luma rows, then the chroma
// planes or the interleaved chroma rows, all at the luma width's stride).
#pragma once

#include <opencv2/core.hpp>

#include "peers/pictures.h"

namespace zorcc::peers {

// 4:2:0 picture as I420 (Cb plane first) or YV12 (Cr plane first).
cv::Mat toCvPlanar420(const Picture& ycc, bool crFirst);
Picture fromCvPlanar420(const cv::Mat& m, int w, int h, bool crFirst);
// 4:2:0 picture as NV12 (Cb, Cr pairs) or NV21 (Cr, Cb pairs).
cv::Mat toCvTwoPlane420(const Picture& ycc, bool crFirst);
// Packed 4:2:2 picture as a two-channel matrix.
cv::Mat toCvPacked422(const Picture& ycc, Layout layout);

// An interleaved image as a matrix and back.
cv::Mat toCvPixels(const Image& px);
Image fromCvPixels(const cv::Mat& m);

}  // namespace zorcc::peers
