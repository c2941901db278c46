// CIE Lab and LUV side by side with OpenCV's cvtColor on linear RGB (one
// thread, set by the program's main): the same job on the same image, at
// 1920x1080 and 640x480, with a memcpy of (source + destination bytes) / 2 as
// the floor. Pixels per second; the table at the end of the run compares
// them.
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

// A random RGB image; float images hold values in 0..1. Lab and LUV sources
// are OpenCV's conversion of one (`code` then names it).
cv::Mat image(int w, int h, int type, int code = -1) {
  cv::Mat bytes(h, w, CV_8UC3);
  zorcc::test::fillRandom(bytes.data, bytes.total() * bytes.elemSize(), uint64_t(w * 31 + h));
  cv::Mat m;
  bytes.convertTo(m, type, type == CV_32FC3 ? 1.0 / 255 : 1.0);
  if (code >= 0) {
    cv::Mat c;
    cv::cvtColor(m, c, code);
    return c;
  }
  return m;
}

template <typename T>
using Fn = StatusCode (*)(const T*, int32_t, T*, int32_t, RoiSize);

struct Job {
  const char* name;   // our export without the prefix
  int type;           // OpenCV type of source and destination
  int code;           // cvtColor code of the job
  int sourceCode;     // cvtColor code that makes the source from RGB (-1: RGB itself)
  std::function<void(const cv::Mat&, cv::Mat&)> ours;
};

template <typename T>
std::function<void(const cv::Mat&, cv::Mat&)> ours(Fn<T> fn) {
  return [fn](const cv::Mat& s, cv::Mat& d) {
    fn(s.ptr<T>(), int32_t(s.step), d.ptr<T>(), int32_t(d.step), RoiSize{s.cols, s.rows});
  };
}

const std::vector<Job>& jobs() {
  static const std::vector<Job> list = {
      {"RGBToLab_8u_C3R", CV_8UC3, cv::COLOR_LRGB2Lab, -1, ours<uint8_t>(zoriRGBToLab_8u_C3R)},
      {"LabToRGB_8u_C3R", CV_8UC3, cv::COLOR_Lab2LRGB, cv::COLOR_LRGB2Lab, ours<uint8_t>(zoriLabToRGB_8u_C3R)},
      {"RGBToLab_32f_C3R", CV_32FC3, cv::COLOR_LRGB2Lab, -1, ours<float>(zoriRGBToLab_32f_C3R)},
      {"LabToRGB_32f_C3R", CV_32FC3, cv::COLOR_Lab2LRGB, cv::COLOR_LRGB2Lab, ours<float>(zoriLabToRGB_32f_C3R)},
      {"RGBToLUV_8u_C3R", CV_8UC3, cv::COLOR_LRGB2Luv, -1, ours<uint8_t>(zoriRGBToLUV_8u_C3R)},
      {"LUVToRGB_8u_C3R", CV_8UC3, cv::COLOR_Luv2LRGB, cv::COLOR_LRGB2Luv, ours<uint8_t>(zoriLUVToRGB_8u_C3R)},
      {"RGBToLUV_32f_C3R", CV_32FC3, cv::COLOR_LRGB2Luv, -1, ours<float>(zoriRGBToLUV_32f_C3R)},
      {"LUVToRGB_32f_C3R", CV_32FC3, cv::COLOR_Luv2LRGB, cv::COLOR_LRGB2Luv, ours<float>(zoriLUVToRGB_32f_C3R)},
  };
  return list;
}

void runOurs(benchmark::State& state, const Job& job, int w, int h) {
  const cv::Mat src = image(w, h, job.type, job.sourceCode);
  cv::Mat dst(h, w, job.type);
  for (auto _ : state) {
    job.ours(src, dst);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

void runOpenCv(benchmark::State& state, const Job& job, int w, int h) {
  const cv::Mat src = image(w, h, job.type, job.sourceCode);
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
