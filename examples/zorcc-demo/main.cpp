// zorcc-demo: runs every family of the library on a picture (color models
// and their round trips, gray, color twist, gamma, tone mapping, bit-depth
// reduction, packing), writes each result as a PNG file and an index.html
// that shows them all with their figures, and prints a table of how close
// each round trip comes to the original (PSNR) and how fast each export
// runs.
//
//   zorcc-demo [-o FOLDER] [--check] [PICTURE.png]
//
// Without a picture it makes its own test picture (color bars, ramps, luma
// and chroma zone plates). The output folder defaults to zorcc-demo-out.
// --check (the test run) skips the timing and fails when a check fails or a
// result of the built-in picture comes out below its PSNR floor.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "families.h"
#include "image.h"
#include "report.h"
#include "zorcc.h"

namespace {

constexpr int kTestWidth = 1280;
constexpr int kTestHeight = 720;

void usage(const char* argv0) {
  std::printf(
      "usage: %s [-o FOLDER] [--check] [PICTURE.png]\n"
      "  Runs every family of conversions on PICTURE (or a built-in test picture),\n"
      "  writes the results as PNG files and index.html (open it in a browser) into\n"
      "  FOLDER (default zorcc-demo-out) and prints PSNR and throughput.\n"
      "  --check: no timing; fail when a check fails or a result of the built-in\n"
      "  picture falls below its PSNR floor.\n",
      argv0);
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
  std::vector<std::string> header;
  header.push_back(std::string(v->libraryName) + " " + v->versionText + ", built " + v->buildDate);
  std::printf("%s\n", header.back().c_str());

  demo::Image picture;
  std::string error;
  std::string source;
  if (input.empty()) {
    picture = demo::makeTestPicture(kTestWidth, kTestHeight);
    source = "built-in test picture";
  } else {
    if (!demo::readPng(input, picture, error)) {
      std::fprintf(stderr, "cannot read %s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
    source = input;
  }
  // The subsampled layouts leave leftover columns and rows unconverted:
  // keep a width that is a multiple of 4 (4:1:1) and an even height.
  if (picture.width % 4 || picture.height % 2) {
    demo::Image even(picture.width & ~3, picture.height & ~1, 3);
    for (int y = 0; y < even.height; ++y)
      std::memcpy(even.pixel(0, y), picture.pixel(0, y), size_t(even.width) * 3);
    picture = even;
    source += " (cropped to whole blocks for the subsampled layouts)";
  }
  if (picture.width < 4 || picture.height < 2) {
    std::fprintf(stderr, "the picture is too small\n");
    return 1;
  }
  header.push_back("picture: " + source + ", " + std::to_string(picture.width) + " x " +
                   std::to_string(picture.height));
  header.push_back(check ? "throughput not measured (a check run)"
                         : "throughput: megapixels a second on one thread, on the machine that ran zorcc-demo");
  std::printf("%s\n", header[1].c_str());

  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("output    %s/\n", outDir.c_str());

  demo::Report report(outDir, !check);
  demo::Context ctx{report, picture, input.empty()};
  report.section("The picture", "");
  {
    demo::Exhibit e("the original");
    e.shots.push_back(report.picture("original", picture, "the picture every family starts from"));
    report.add(std::move(e));
  }
  for (const demo::Family& f : demo::families()) {
    report.section(f.title, f.intro);
    f.show(ctx);
  }
  report.finish(header);
  if (report.failures()) std::printf("%d check(s) failed\n", report.failures());
  return report.failures() ? 1 : 0;
}
