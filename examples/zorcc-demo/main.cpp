// zorcc-demo: converts a picture from RGB to YCbCr in every sampling and
// layout the library offers and back, writes each result as a PNG file and
// prints how close each round trip comes to the original (PSNR) and how fast
// each direction runs.
//
//   zorcc-demo [-o FOLDER] [--check] [PICTURE.png]
//
// Without a picture it makes its own test picture (color bars, ramps, luma
// and chroma zone plates). The output folder defaults to zorcc-demo-out.
// --check (the test run) skips the timing and fails when a round trip of the
// built-in picture comes out below its PSNR floor.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "image.h"
#include "round_trips.h"
#include "zorcc.h"

namespace {

constexpr int kTestWidth = 1280;
constexpr int kTestHeight = 720;

void usage(const char* argv0) {
  std::printf(
      "usage: %s [-o FOLDER] [--check] [PICTURE.png]\n"
      "  Converts PICTURE (or a built-in test picture) RGB -> YCbCr -> RGB in every\n"
      "  sampling and layout, writes the results as PNG files into FOLDER\n"
      "  (default zorcc-demo-out) and prints round-trip PSNR and throughput.\n"
      "  --check: no timing; fail when a round trip of the built-in picture falls\n"
      "  below its PSNR floor.\n",
      argv0);
}

// Pixels per second of `fn`, run repeatedly for at least a fifth of a
// second.
template <typename Fn>
double throughput(Fn fn, int64_t pixels) {
  using Clock = std::chrono::steady_clock;
  int64_t runs = 0;
  const auto start = Clock::now();
  double seconds = 0;
  do {
    fn();
    ++runs;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  } while (seconds < 0.2 || runs < 3);
  return double(runs) * double(pixels) / seconds;
}

std::string db(double v) {
  if (std::isinf(v)) return "   inf";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%6.2f", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir = "zorcc-demo-out";
  std::string input;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      usage(argv[0]);
      return 0;
    } else if (a == "--check") {
      check = true;
    } else if ((a == "-o" || a == "--out") && i + 1 < argc) {
      outDir = argv[++i];
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      usage(argv[0]);
      return 2;
    }
  }

  const LibraryVersion* v = zorccGetLibVersion();
  std::printf("%s %s, built %s\n", v->libraryName, v->versionText, v->buildDate);

  demo::Image picture;
  std::string error;
  if (input.empty()) {
    picture = demo::makeTestPicture(kTestWidth, kTestHeight);
    std::printf("picture   built-in test picture, %d x %d\n", picture.width, picture.height);
  } else {
    if (!demo::readPng(input, picture, error)) {
      std::fprintf(stderr, "cannot read %s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
    std::printf("picture   %s, %d x %d\n", input.c_str(), picture.width, picture.height);
  }
  // The subsampled layouts leave leftover columns and rows unconverted:
  // keep a width that is a multiple of 4 (4:1:1) and an even height.
  if (picture.width % 4 || picture.height % 2) {
    demo::Image even(picture.width & ~3, picture.height & ~1, 3);
    for (int y = 0; y < even.height; ++y)
      std::memcpy(even.pixel(0, y), picture.pixel(0, y), size_t(even.width) * 3);
    picture = even;
    std::printf("          cropped to %d x %d (whole blocks for the subsampled layouts)\n", picture.width,
                picture.height);
  }
  if (picture.width < 4 || picture.height < 2) {
    std::fprintf(stderr, "the picture is too small\n");
    return 1;
  }

  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  auto write = [&](const std::string& name, const demo::Image& img) {
    const std::string path = (std::filesystem::path(outDir) / name).string();
    if (!demo::writePng(path, img, error)) {
      std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
      return false;
    }
    return true;
  };
  if (!write("00-original.png", picture)) return 1;
  std::printf("output    %s/\n\n", outDir.c_str());

  demo::Workspace ws(picture);
  const int64_t pixels = int64_t(picture.width) * picture.height;
  std::printf("%-44s %10s %10s   %-27s\n", "round trip RGB -> YCbCr -> RGB", "forward", "inverse",
              "PSNR (dB)");
  std::printf("%-44s %10s %10s   %6s %6s %6s %6s\n", "", "Mpixel/s", "Mpixel/s", "R", "G", "B", "all");
  int index = 1;
  int failures = 0;
  for (const demo::RoundTrip& t : demo::roundTrips()) {
    const StatusCode s1 = t.encode(ws);
    const StatusCode s2 = t.decode(ws);
    if (s1 != StatusOk || s2 != StatusOk) {
      std::printf("%-44s failed: %s returned %d, %s returned %d\n", t.name, t.forward, int(s1), t.inverse, int(s2));
      ++failures;
      continue;
    }
    const demo::Image back = ws.result(t.order);
    char stem[64];
    std::snprintf(stem, sizeof stem, "%02d-%s", index++, t.file);
    if (!write(std::string(stem) + ".png", back)) return 1;
    if (t.planar) {
      static const char* const kPlane[3] = {"y", "cb", "cr"};
      for (int p = 0; p < 3; ++p)
        if (!write(std::string(stem) + "-" + kPlane[p] + ".png", ws.planeImage(t.sampling, p))) return 1;
    }
    const double fwd = check ? 0 : throughput([&] { t.encode(ws); }, pixels);
    const double inv = check ? 0 : throughput([&] { t.decode(ws); }, pixels);
    const double all = demo::psnr(picture, back);
    std::printf("%-44s %10.1f %10.1f   %s %s %s %s\n", t.name, fwd / 1e6, inv / 1e6,
                db(demo::psnr(picture, back, 0)).c_str(), db(demo::psnr(picture, back, 1)).c_str(),
                db(demo::psnr(picture, back, 2)).c_str(), db(all).c_str());
    if (check && input.empty() && !(all >= t.floorDb)) {
      std::printf("%-44s below its floor of %.1f dB\n", t.name, t.floorDb);
      ++failures;
    }
  }
  if (input.empty())
    std::printf(
        "\nThe chroma zone plate (bottom right) carries color detail up to the finest the\n"
        "pixel grid holds. 4:2:2 keeps half of it across, 4:1:1 a quarter, 4:2:0 half\n"
        "across and half down: that is what brings their PSNR down on this picture.\n");
  std::printf("\nforward and inverse exports of each row:\n");
  for (const demo::RoundTrip& t : demo::roundTrips()) std::printf("  %-44s %s; %s\n", t.name, t.forward, t.inverse);
  return failures ? 1 : 0;
}
