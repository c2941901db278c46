/*
 * Makes, loads, saves, compares and reshapes the rasters of the demo. The PNG functions go through
 * libpng, reading with its simplified API and writing with the row-by-row one, and report failure
 * by a false return and a message. The comparison templates are defined here and instantiated for
 * four sample types, while the picture helpers take 8-bit images and return new ones. Rows are
 * packed throughout, so loops can run over the sample vector directly. Shapes and rectangles are
 * not checked: callers pass rasters of equal shape and areas inside the image.
 */
#include "image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace demo {

namespace {

uint8_t toByte(double v) { return uint8_t(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)); }

// Fills columns x0 to x1 - 1 and rows y0 to y1 - 1 without clipping, so the rectangle must lie
// inside the image.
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
  // The bars take 3/8 of the height, the ramps 2/8 and the plates the rest: 1080 rows split at 405
  // and 675.
  const int barsEnd = height * 3 / 8;
  const int rampsEnd = height * 5 / 8;

  // 75% color bars: white, yellow, cyan, green, magenta, red, blue, black.
  static const uint8_t kBars[8][3] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                                      {191, 0, 191},   {191, 0, 0},   {0, 0, 191},   {0, 0, 0}};
  // Each bar ends where the next begins, because both edges come from the same formula. A width of
  // 100 gives edges 0, 12, 25, 37 and so on to 100, with no gap left by rounding.
  for (int i = 0; i < 8; ++i)
    fill(img, width * i / 8, 0, width * (i + 1) / 8, barsEnd, kBars[i][0], kBars[i][1], kBars[i][2]);

  // Four ramps from 0 to 255 across the width: gray, red, green, blue.
  const int rampRows = rampsEnd - barsEnd;
  for (int y = barsEnd; y < rampsEnd; ++y) {
    // Splits the rows into bands 0 to 3. rampRows cannot be zero here, since the loop body runs
    // only when there are ramp rows.
    const int band = (y - barsEnd) * 4 / rampRows;
    for (int x = 0; x < width; ++x) {
      // Dividing by width - 1 makes the last column exactly 255. A single column would divide by
      // zero, so it gets 0.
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
  // With an odd width the extra column falls to the chroma half.
  const int halfW = width / 2;
  // Distance from a plate's centre to its corner, kept at 1 or more so that k stays finite for
  // tiny pictures.
  const double radius = std::max(1.0, std::hypot(halfW / 2.0, plateRows / 2.0));
  // At r = radius the frequency k r / pi is then 1/2, the Nyquist limit.
  const double k = 3.14159265358979 / (2.0 * radius);
  for (int y = rampsEnd; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool chroma = x >= halfW;
      // The 0.5 measures from pixel centres, which keeps the plate symmetric: a half of 4 columns
      // gives -1.5, -0.5, 0.5 and 1.5.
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
  // The simplified API wants a zeroed struct with the version set before the first call.
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = png.message;
    return false;
  }
  // Set between the two calls: the first reads the header, the second converts to this format.
  png.format = PNG_FORMAT_RGB;
  rgb = Image(int(png.width), int(png.height), 3);
  // With no background colour given, libpng composes alpha onto what the buffer already holds. The
  // zeros from the Raster constructor are what make that black.
  if (!png_image_finish_read(&png, nullptr, rgb.data(), int32_t(rgb.step()), nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
  // Tested before fopen, so a refused image does not truncate an existing file.
  if (image.channels != 1 && image.channels != 3) {
    error = "only gray and RGB images are written";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    error = "out of memory";
    return false;
  }
  // An error in any later libpng call jumps back here with a nonzero value. png, info and file are
  // not changed after this point, so they are still valid for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = "libpng failed to write the file";
    return false;
  }
  png_init_io(png, file);
  // The pictures are large and many: the fastest compression, one filter.
  png_set_compression_level(png, 1);
  // Run-length matching suits the Sub filter, which stores differences from the pixel to the left:
  // flat areas and even ramps become runs of equal bytes.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               image.channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, image.pixel(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only now, so a full disk can show up first in this result.
  if (std::fclose(file) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

template <typename T>
double psnr(const Raster<T>& a, const Raster<T>& b, double peak, int c) {
  double sum = 0;
  size_t n = 0;
  // One channel is visited by starting at c and stepping by the channel count: c = 1 of 3 reads
  // samples 1, 4, 7. A negative c reads all samples.
  const size_t stride = c < 0 ? 1 : size_t(a.channels);
  for (size_t i = c < 0 ? 0 : size_t(c); i < a.samples.size(); i += stride, ++n) {
    const double d = double(a.samples[i]) - double(b.samples[i]);
    sum += d * d;
  }
  if (n == 0 || sum == 0) return std::numeric_limits<double>::infinity();
  // A NaN or infinite sum fails this comparison and gives minus infinity, the worst possible
  // ratio, instead of passing NaN on.
  if (!(sum < std::numeric_limits<double>::infinity())) return -std::numeric_limits<double>::infinity();
  // A mean squared error of 1 with peak 255 gives about 48.13 dB.
  return 10.0 * std::log10(peak * peak / (sum / double(n)));
}

template <typename T>
double largestDifference(const Raster<T>& a, const Raster<T>& b) {
  double worst = 0;
  for (size_t i = 0; i < a.samples.size(); ++i) {
    const double d = std::fabs(double(a.samples[i]) - double(b.samples[i]));
    if (!(d <= worst)) worst = d;  // NaN counts as the worst
  }
  return worst;
}

// The template bodies are visible only here, so another sample type needs its own line in this
// list to link.
template double psnr(const Raster<uint8_t>&, const Raster<uint8_t>&, double, int);
template double psnr(const Raster<uint16_t>&, const Raster<uint16_t>&, double, int);
template double psnr(const Raster<int16_t>&, const Raster<int16_t>&, double, int);
template double psnr(const Raster<float>&, const Raster<float>&, double, int);
template double largestDifference(const Raster<uint8_t>&, const Raster<uint8_t>&);
template double largestDifference(const Raster<uint16_t>&, const Raster<uint16_t>&);
template double largestDifference(const Raster<int16_t>&, const Raster<int16_t>&);
template double largestDifference(const Raster<float>&, const Raster<float>&);

Image channel(const Image& image, int c) {
  Image out(image.width, image.height, 1);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = image.samples[i * size_t(image.channels) + size_t(c)];
  return out;
}

// Integer division repeats the source pixel: with zoom 3, output columns 0 to 2 all read x0.
Image closeUp(const Image& image, int x0, int y0, int w, int h, int zoom) {
  Image out(w * zoom, h * zoom, image.channels);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      std::memcpy(out.pixel(x, y), image.pixel(x0 + x / zoom, y0 + y / zoom), size_t(image.channels));
  return out;
}

Image blur(const Image& image, int radius) {
  // Sums across, then down, each a sliding window over the edge-clamped row
  // or column.
  const int w = image.width, h = image.height, ch = image.channels;
  auto at = [](int i, int n) { return std::clamp(i, 0, n - 1); };
  std::vector<int32_t> across(image.samples.size());
  for (int y = 0; y < h; ++y)
    for (int c = 0; c < ch; ++c) {
      int32_t s = 0;
      // The window for x = 0, where positions left of the edge count the first pixel again.
      for (int k = -radius; k <= radius; ++k) s += image.pixel(at(k, w), y)[c];
      for (int x = 0; x < w; ++x) {
        across[(size_t(y) * size_t(w) + size_t(x)) * size_t(ch) + size_t(c)] = s;
        // Moves the window on to x + 1 after the sum for x was stored, so the cost per sample does
        // not depend on the radius.
        s += image.pixel(at(x + radius + 1, w), y)[c] - image.pixel(at(x - radius, w), y)[c];
      }
    }
  Image out(w, h, ch);
  const size_t row = size_t(w) * size_t(ch);
  const int32_t n = (2 * radius + 1) * (2 * radius + 1);
  // One running vertical sum per sample of a row, starting with the window for y = 0.
  std::vector<int32_t> sum(row, 0);
  for (int k = -radius; k <= radius; ++k)
    for (size_t i = 0; i < row; ++i) sum[i] += across[size_t(at(k, h)) * row + i];
  for (int y = 0; y < h; ++y) {
    uint8_t* o = out.pixel(0, y);
    const int32_t* add = &across[size_t(at(y + radius + 1, h)) * row];
    const int32_t* drop = &across[size_t(at(y - radius, h)) * row];
    for (size_t i = 0; i < row; ++i) {
      // Adding n / 2 rounds to nearest: with radius 1, n is 9 and a sum of 14 gives (14 + 4) / 9 =
      // 2.
      o[i] = uint8_t((sum[i] + n / 2) / n);
      sum[i] += add[i] - drop[i];
    }
  }
  return out;
}

// rowBytes may exceed the bytes the width needs, as padding is skipped. Pixel 10 is in byte 1
// under mask 0x80 >> 2 = 0x20.
Image bitsToGray(const std::vector<uint8_t>& bits, int32_t rowBytes, int width, int height) {
  Image out(width, height, 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out.pixel(x, y)[0] = (bits[size_t(y) * size_t(rowBytes) + size_t(x / 8)] & (0x80 >> (x % 8))) ? 255 : 0;
  return out;
}

}  // namespace demo
