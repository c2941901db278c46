/*
 * Copies test pictures between the peers' own planar form and the single matrices cvtColor takes
 * for 4:2:0, 4:2:2 and interleaved pixels. Samples are only moved, so a difference found later
 * comes from the conversions compared. Each function returns a new buffer and copies row by row,
 * because the two sides may have different steps.
 */
#include "peers/opencv_glue.h"

#include <cstring>

namespace zorcc::peers {

cv::Mat toCvPlanar420(const Picture& p, bool crFirst) {
  const int w = p.width(), h = p.height(), cw = w / 2, ch = h / 2;
  cv::Mat m(h * 3 / 2, w, CV_8UC1);
  uint8_t* y = m.data;
  // Chroma rows are half a matrix row wide and follow each other without gaps, so offsets are
  // counted in bytes: for 4x4 the first plane starts at 16, the second at 20. This relies on a
  // freshly allocated matrix being continuous.
  uint8_t* first = y + size_t(w) * size_t(h);
  uint8_t* second = first + size_t(cw) * size_t(ch);
  const Image& a = p.planes[crFirst ? 2 : 1];
  const Image& b = p.planes[crFirst ? 1 : 2];
  for (int r = 0; r < h; ++r) std::memcpy(y + size_t(r) * size_t(w), p.planes[0].row(r), size_t(w));
  for (int r = 0; r < ch; ++r) {
    std::memcpy(first + size_t(r) * size_t(cw), a.row(r), size_t(cw));
    std::memcpy(second + size_t(r) * size_t(cw), b.row(r), size_t(cw));
  }
  return m;
}

Picture fromCvPlanar420(const cv::Mat& m, int w, int h, bool crFirst) {
  const int cw = w / 2, ch = h / 2;
  Picture p = blankPicture(w, h, Sampling::S420);
  // Needs a continuous matrix of h * 3 / 2 rows, since steps are ignored here.
  const uint8_t* y = m.data;
  const uint8_t* first = y + size_t(w) * size_t(h);
  const uint8_t* second = first + size_t(cw) * size_t(ch);
  Image& a = p.planes[crFirst ? 2 : 1];
  Image& b = p.planes[crFirst ? 1 : 2];
  for (int r = 0; r < h; ++r) std::memcpy(p.planes[0].row(r), y + size_t(r) * size_t(w), size_t(w));
  for (int r = 0; r < ch; ++r) {
    std::memcpy(a.row(r), first + size_t(r) * size_t(cw), size_t(cw));
    std::memcpy(b.row(r), second + size_t(r) * size_t(cw), size_t(cw));
  }
  return p;
}

cv::Mat toCvTwoPlane420(const Picture& p, bool crFirst) {
  const int w = p.width(), h = p.height();
  cv::Mat m(h * 3 / 2, w, CV_8UC1);
  for (int r = 0; r < h; ++r) std::memcpy(m.ptr(r), p.planes[0].row(r), size_t(w));
  for (int r = 0; r < h / 2; ++r) {
    uint8_t* c = m.ptr(h + r);
    for (int k = 0; k < w / 2; ++k) {
      // With crFirst false, plane 1 takes the even bytes and plane 2 the odd.
      c[2 * k + (crFirst ? 1 : 0)] = p.planes[1].at(k, r);
      c[2 * k + (crFirst ? 0 : 1)] = p.planes[2].at(k, r);
    }
  }
  return m;
}

cv::Mat toCvPacked422(const Picture& p, Layout layout) {
  const YccBuffer b = packYcc(p, layout);
  cv::Mat m(p.height(), p.width(), CV_8UC2);
  for (int r = 0; r < p.height(); ++r) std::memcpy(m.ptr(r), b.planes[0].row(r), size_t(p.width()) * 2);
  return m;
}

cv::Mat toCvPixels(const Image& px) {
  cv::Mat m(px.height, px.width, CV_8UC(px.channels));
  for (int r = 0; r < px.height; ++r) std::memcpy(m.ptr(r), px.row(r), size_t(px.width) * size_t(px.channels));
  return m;
}

Image fromCvPixels(const cv::Mat& m) {
  Image px(m.cols, m.rows, m.channels());
  for (int r = 0; r < m.rows; ++r) std::memcpy(px.row(r), m.ptr(r), size_t(m.cols) * size_t(m.channels()));
  return px;
}

}  // namespace zorcc::peers
