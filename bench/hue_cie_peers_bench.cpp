// The hue and CIE families (HLS, HSV, XYZ, Lab, LUV) side by side with
// OpenCV's cvtColor (one thread, set by the program's main; Lab and LUV on
// linear RGB): the same job on the same image, at 1920x1080 and 640x480,
// with a memcpy of (source + destination bytes) / 2 as the floor. Pixels per
// second; the table at the end of the run compares them.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

// A random image of `type`; float images hold values in 0..1 (hue images
// for the 32f inverse too: OpenCV's hue in degrees is scaled to match).
cv::Mat image(int w, int h, int type, double floatScale = 1.0) {
  cv::Mat m(h, w, type);
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), uint64_t(w * 31 + h));
  if (m.depth() == CV_32F) {
    cv::Mat bytes(h, w, CV_MAKETYPE(CV_8U, m.channels()));
    zorcc::test::fillRandom(bytes.data, bytes.total() * bytes.elemSize(), uint64_t(w * 7 + h));
    bytes.convertTo(m, type, floatScale / 255.0);
  }
  return m;
}

template <typename T>
using Fn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);

struct Job {
  const char* name;  // our export without the prefix
  int type;          // OpenCV type of source and destination
  int code;          // cvtColor code
  std::function<void(const cv::Mat&, cv::Mat&)> ours;
  int sourceCode = -1;  // cvtColor code that makes the source from RGB (-1: RGB itself)
};

template <typename T>
std::function<void(const cv::Mat&, cv::Mat&)> ours(Fn<T> fn) {
  return [fn](const cv::Mat& s, cv::Mat& d) {
    fn(s.ptr<T>(), int32_t(s.step), d.ptr<T>(), int32_t(d.step), RoiSize{s.cols, s.rows});
  };
}

const std::vector<Job>& jobs() {
  static const std::vector<Job> list = {
      {"RGBToHLS_8u_C3R", CV_8UC3, cv::COLOR_RGB2HLS_FULL, ours<uint8_t>(zoriRGBToHLS_8u_C3R)},
      {"HLSToRGB_8u_C3R", CV_8UC3, cv::COLOR_HLS2RGB_FULL, ours<uint8_t>(zoriHLSToRGB_8u_C3R)},
      {"RGBToHLS_32f_C3R", CV_32FC3, cv::COLOR_RGB2HLS, ours<float>(zoriRGBToHLS_32f_C3R)},
      {"HLSToRGB_32f_C3R", CV_32FC3, cv::COLOR_HLS2RGB, ours<float>(zoriHLSToRGB_32f_C3R)},
      {"RGBToHSV_8u_C3R", CV_8UC3, cv::COLOR_RGB2HSV_FULL, ours<uint8_t>(zoriRGBToHSV_8u_C3R)},
      {"HSVToRGB_8u_C3R", CV_8UC3, cv::COLOR_HSV2RGB_FULL, ours<uint8_t>(zoriHSVToRGB_8u_C3R)},
      {"RGBToXYZ_8u_C3R", CV_8UC3, cv::COLOR_RGB2XYZ, ours<uint8_t>(zoriRGBToXYZ_8u_C3R)},
      {"XYZToRGB_8u_C3R", CV_8UC3, cv::COLOR_XYZ2RGB, ours<uint8_t>(zoriXYZToRGB_8u_C3R)},
      {"RGBToXYZ_16u_C3R", CV_16UC3, cv::COLOR_RGB2XYZ, ours<uint16_t>(zoriRGBToXYZ_16u_C3R)},
      {"XYZToRGB_16u_C3R", CV_16UC3, cv::COLOR_XYZ2RGB, ours<uint16_t>(zoriXYZToRGB_16u_C3R)},
      {"RGBToXYZ_32f_C3R", CV_32FC3, cv::COLOR_RGB2XYZ, ours<float>(zoriRGBToXYZ_32f_C3R)},
      {"XYZToRGB_32f_C3R", CV_32FC3, cv::COLOR_XYZ2RGB, ours<float>(zoriXYZToRGB_32f_C3R)},
      {"RGBToLab_8u_C3R", CV_8UC3, cv::COLOR_LRGB2Lab, ours<uint8_t>(zoriRGBToLab_8u_C3R)},
      {"LabToRGB_8u_C3R", CV_8UC3, cv::COLOR_Lab2LRGB, ours<uint8_t>(zoriLabToRGB_8u_C3R), cv::COLOR_LRGB2Lab},
      {"RGBToLab_32f_C3R", CV_32FC3, cv::COLOR_LRGB2Lab, ours<float>(zoriRGBToLab_32f_C3R)},
      {"LabToRGB_32f_C3R", CV_32FC3, cv::COLOR_Lab2LRGB, ours<float>(zoriLabToRGB_32f_C3R), cv::COLOR_LRGB2Lab},
      {"RGBToLUV_8u_C3R", CV_8UC3, cv::COLOR_LRGB2Luv, ours<uint8_t>(zoriRGBToLUV_8u_C3R)},
      {"LUVToRGB_8u_C3R", CV_8UC3, cv::COLOR_Luv2LRGB, ours<uint8_t>(zoriLUVToRGB_8u_C3R), cv::COLOR_LRGB2Luv},
      {"RGBToLUV_32f_C3R", CV_32FC3, cv::COLOR_LRGB2Luv, ours<float>(zoriRGBToLUV_32f_C3R)},
      {"LUVToRGB_32f_C3R", CV_32FC3, cv::COLOR_Luv2LRGB, ours<float>(zoriLUVToRGB_32f_C3R), cv::COLOR_LRGB2Luv},
  };
  return list;
}

// The job's source: the random image itself, or OpenCV's conversion of it.
cv::Mat source(int w, int h, const Job& job) {
  cv::Mat m = image(w, h, job.type);
  if (job.sourceCode < 0) return m;
  cv::Mat c;
  cv::cvtColor(m, c, job.sourceCode);
  return c;
}

void runOurs(benchmark::State& state, const Job& job, int w, int h) {
  const cv::Mat src = source(w, h, job);
  cv::Mat dst(h, w, job.type);
  for (auto _ : state) {
    job.ours(src, dst);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

void runOpenCv(benchmark::State& state, const Job& job, int w, int h) {
  // OpenCV's 32f hue is in degrees.
  const bool degrees = job.type == CV_32FC3 && job.code == cv::COLOR_HLS2RGB;
  cv::Mat src = source(w, h, job);
  if (degrees) src = src.mul(cv::Scalar(360, 1, 1));
  cv::Mat dst(h, w, job.type);
  for (auto _ : state) {
    cv::cvtColor(src, dst, job.code);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

void runMemcpy(benchmark::State& state, size_t bytesPerPixel, int w, int h) {
  const size_t n = bytesPerPixel * size_t(w) * size_t(h);
  std::vector<uint8_t> a(n, 1), b(n);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

const bool kRegistered = [] {
  for (const Job& job : jobs()) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{640, 480}}) {
      const std::string base = std::string("Side/") + job.name + "/" + std::to_string(w) + "x" + std::to_string(h) + "/";
      const Job* j = &job;
      benchmark::RegisterBenchmark((base + "zorcc").c_str(),
                                   [j, w = w, h = h](benchmark::State& s) { runOurs(s, *j, w, h); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((base + "opencv").c_str(),
                                   [j, w = w, h = h](benchmark::State& s) { runOpenCv(s, *j, w, h); })
          ->Unit(benchmark::kMillisecond);
      // Source and destination have the same size here.
      const size_t bpp = size_t(CV_ELEM_SIZE(job.type));
      benchmark::RegisterBenchmark((base + "memcpy").c_str(),
                                   [bpp, w = w, h = h](benchmark::State& s) { runMemcpy(s, bpp, w, h); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
