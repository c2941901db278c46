// Images of the example program: rasters of interleaved samples of any
// type, the built-in test pictures, PNG files, the peak signal-to-noise
// ratio and a few helpers that turn samples into pictures a person can look
// at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// An image of `channels` interleaved samples of type T per pixel, rows
// packed one after the other (step = width * channels * sizeof(T) bytes).
template <typename T>
struct Raster {
  Raster() = default;
  Raster(int w, int h, int ch, T fill = T())
      : width(w), height(h), channels(ch), samples(size_t(w) * size_t(h) * size_t(ch), fill) {}
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<T> samples;

  int32_t step() const { return int32_t(size_t(width) * size_t(channels) * sizeof(T)); }
  int64_t pixels() const { return int64_t(width) * height; }
  T* data() { return samples.data(); }
  const T* data() const { return samples.data(); }
  T* pixel(int x, int y) { return samples.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels); }
  const T* pixel(int x, int y) const {
    return samples.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels);
  }
};

// 8-bit images: what PNG files hold (1 or 3 channels) and most conversions
// take.
using Image = Raster<uint8_t>;

// The built-in RGB test picture: 75% color bars across the top, ramps of
// gray, red, green and blue in the middle, a luma zone plate and a chroma
// zone plate (red and blue in opposite phase, constant luma weight) at the
// bottom. The zone plates show how each sampling structure aliases fine
// luma and chroma detail.
Image makeTestPicture(int width, int height);

// PNG files: any PNG is read as 8-bit RGB (gray and palette images are
// expanded, alpha is composed onto black by the reader). Both return false
// with a message in `error` on failure. The writer favours speed over size.
bool readPng(const std::string& path, Image& rgb, std::string& error);
bool writePng(const std::string& path, const Image& image, std::string& error);  // 1 or 3 channels

// Peak signal-to-noise ratio in dB between two rasters of the same shape,
// for channel `c` (or all channels with c = -1), with `peak` the largest
// possible difference; infinity when equal.
template <typename T>
double psnr(const Raster<T>& a, const Raster<T>& b, double peak, int c = -1);
inline double psnr(const Image& a, const Image& b, int c = -1) { return psnr(a, b, 255.0, c); }

// Channel `c` of an image as a gray image.
Image channel(const Image& image, int c);
// The rectangle (x, y, w, h) of an image, each pixel repeated `zoom` times
// across and down (a close-up).
Image closeUp(const Image& image, int x, int y, int w, int h, int zoom);
// Each sample the mean of the (2 radius + 1)^2 samples around it (clamped at
// the edges): the image as seen from a distance.
Image blur(const Image& image, int radius);
// Rows of one bit per pixel, most significant bit first, as a gray image of
// 0 (bit 0) and 255 (bit 1).
Image bitsToGray(const std::vector<uint8_t>& bits, int32_t rowBytes, int width, int height);
// The largest absolute difference between two rasters of the same shape.
template <typename T>
double largestDifference(const Raster<T>& a, const Raster<T>& b);

}  // namespace demo
