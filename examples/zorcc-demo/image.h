// Images of the example program: 8-bit planes and interleaved RGB, the
// built-in test picture, PNG files and the peak signal-to-noise ratio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// An 8-bit image of `channels` interleaved samples per pixel, rows packed
// one after the other (step = width * channels).
struct Image {
  Image() = default;
  Image(int w, int h, int ch) : width(w), height(h), channels(ch), bytes(size_t(w) * size_t(h) * size_t(ch)) {}
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> bytes;

  int32_t step() const { return int32_t(width * channels); }
  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }
  uint8_t* pixel(int x, int y) { return bytes.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels); }
  const uint8_t* pixel(int x, int y) const {
    return bytes.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels);
  }
};

// The built-in RGB test picture: 75% color bars across the top, ramps of
// gray, red, green and blue in the middle, a luma zone plate and a chroma
// zone plate (red and blue in opposite phase, constant luma weight) at the
// bottom. The zone plates show how each sampling structure aliases fine
// luma and chroma detail.
Image makeTestPicture(int width, int height);

// PNG files: any PNG is read as 8-bit RGB (gray and palette images are
// expanded, alpha is composed onto black by the reader). Both return false
// with a message in `error` on failure.
bool readPng(const std::string& path, Image& rgb, std::string& error);
bool writePng(const std::string& path, const Image& image, std::string& error);  // 1 or 3 channels

// Peak signal-to-noise ratio in dB between two images of the same shape,
// for channel `c` (or all channels with c = -1); infinity when equal.
double psnr(const Image& a, const Image& b, int c = -1);

}  // namespace demo
