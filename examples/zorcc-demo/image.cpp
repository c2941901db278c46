#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace demo {

namespace {

uint8_t toByte(double v) { return uint8_t(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)); }

void fill(Image& img, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
}

}  // namespace

Image makeTestPicture(int width, int height) {
  Image img(width, height, 3);
  const int barsEnd = height * 3 / 8;
  const int rampsEnd = height * 5 / 8;

  // 75% color bars: white, yellow, cyan, green, magenta, red, blue, black.
  static const uint8_t kBars[8][3] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                      {191, 0, 191},   {191, 0, 0},   {0, 0, 191},   {0, 0, 0}};
  for (int i = 0; i < 8; ++i)
    fill(img, width * i / 8, 0, width * (i + 1) / 8, barsEnd, kBars[i][0], kBars[i][1], kBars[i][2]);

  // Four ramps from 0 to 255 across the width: gray, red, green, blue.
  const int rampRows = rampsEnd - barsEnd;
  for (int y = barsEnd; y < rampsEnd; ++y) {
    const int band = (y - barsEnd) * 4 / rampRows;
    for (int x = 0; x < width; ++x) {
      const uint8_t v = uint8_t(width > 1 ? x * 255 / (width - 1) : 0);
      uint8_t* p = img.pixel(x, y);
      p[0] = band == 0 || band == 1 ? v : 0;
      p[1] = band == 0 || band == 2 ? v : 0;
      p[2] = band == 0 || band == 3 ? v : 0;
    }
  }

  // Zone plates: cos(k r^2), whose spatial frequency k r / pi rises from 0
  // at the centre to the Nyquist limit (half a cycle per pixel) at the
  // corners of each half.
  const int plateRows = height - rampsEnd;
  const int halfW = width / 2;
  const double radius = std::max(1.0, std::hypot(halfW / 2.0, plateRows / 2.0));
  const double k = 3.14159265358979 / (2.0 * radius);
  for (int y = rampsEnd; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool chroma = x >= halfW;
      const double dx = (chroma ? x - halfW : x) - halfW / 2.0 + 0.5;
      const double dy = (y - rampsEnd) - plateRows / 2.0 + 0.5;
      const double c = std::cos(k * (dx * dx + dy * dy));
      uint8_t* p = img.pixel(x, y);
      if (!chroma) {
        p[0] = p[1] = p[2] = toByte(127.5 + 127.5 * c);
      } else {
        // Red and blue in opposite phase around a mid gray.
        p[0] = toByte(127.5 + 100.0 * c);
        p[1] = 128;
        p[2] = toByte(127.5 - 100.0 * c);
      }
    }
  }
  return img;
}

bool readPng(const std::string& path, Image& rgb, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  rgb = Image(int(png.width), int(png.height), 3);
  if (!png_image_finish_read(&png, nullptr, rgb.data(), rgb.step(), nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = image.channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.data(), image.step(), nullptr)) {
    error = png.message;
    return false;
  }
  return true;
}

double psnr(const Image& a, const Image& b, int c) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = 0; i < a.bytes.size(); ++i) {
    if (c >= 0 && int(i % size_t(a.channels)) != c) continue;
    const double d = double(a.bytes[i]) - double(b.bytes[i]);
    sum += d * d;
    ++n;
  }
  if (sum == 0 || n == 0) return std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(255.0 * 255.0 / (sum / double(n)));
}

}  // namespace demo
