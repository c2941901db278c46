// Side by side with OpenCV: CFAToRGB (cv::COLOR_Bayer??2RGB, bilinear, as
// `opencv`; its edge-aware _EA variant as `opencv_ea`) in 8u and 16u, and
// CFAToBGRA_VNG 8u (cv::COLOR_Bayer??2BGR_VNG, OpenCV's only VNG depth) at
// 1920x1080, one thread, with the memcpy floor ((source + destination) / 2
// bytes per pixel). Items are pixels; the table at the end of the run picks
// the benchmarks up by name.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

constexpr int kW = 1920, kH = 1080;

cv::Mat randomMat(int type) {
  cv::Mat m(kH, kW, type);
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), uint64_t(type * 7 + 1));
  return m;
}

using Runner = std::function<void()>;

struct Job {
  const char* name;  // our export without the prefix
  int srcType, dstType;
  std::function<Runner(const cv::Mat& src, cv::Mat& dst)> zorcc;
  int cvCode;    // the same grid as ours (RGGB is OpenCV's BayerBG)
  int cvCodeEA;  // its edge-aware variant, -1 where there is none
};

template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, T*, int32_t, BayerGrid, int32_t)>
Runner cfaToRgb(const cv::Mat& s, cv::Mat& d) {
  return [&s, &d] {
    benchmark::DoNotOptimize(F(reinterpret_cast<const T*>(s.data), RoiRect{0, 0, kW, kH}, RoiSize{kW, kH},
                               int32_t(s.step[0]), reinterpret_cast<T*>(d.data), int32_t(d.step[0]), BayerRGGB, 0));
  };
}

template <typename T, StatusCode (*F)(const T*, RoiRect, RoiSize, int32_t, const float*, T*, int32_t, BayerGrid)>
Runner vng(const cv::Mat& s, cv::Mat& d) {
  return [&s, &d] {
    benchmark::DoNotOptimize(F(reinterpret_cast<const T*>(s.data), RoiRect{0, 0, kW, kH}, RoiSize{kW, kH},
                               int32_t(s.step[0]), nullptr, reinterpret_cast<T*>(d.data), int32_t(d.step[0]),
                               BayerRGGB));
  };
}

const Job kJobs[] = {
    {"CFAToRGB_8u_C1C3R", CV_8UC1, CV_8UC3, cfaToRgb<uint8_t, zoriCFAToRGB_8u_C1C3R>, cv::COLOR_BayerBG2RGB,
     cv::COLOR_BayerBG2RGB_EA},
    {"CFAToRGB_16u_C1C3R", CV_16UC1, CV_16UC3, cfaToRgb<uint16_t, zoriCFAToRGB_16u_C1C3R>, cv::COLOR_BayerBG2RGB,
     cv::COLOR_BayerBG2RGB_EA},
    {"CFAToBGRA_VNG_8u_C1C4R", CV_8UC1, CV_8UC4, vng<uint8_t, zoriCFAToBGRA_VNG_8u_C1C4R>, cv::COLOR_BayerBG2BGR_VNG,
     -1},
};

void runJob(benchmark::State& state, const Job& job, const std::string& contender) {
  const cv::Mat src = randomMat(job.srcType);
  cv::Mat dst(kH, kW, job.dstType);
  Runner run;
  if (contender == "zorcc") {
    run = job.zorcc(src, dst);
  } else {
    const int code = contender == "opencv" ? job.cvCode : job.cvCodeEA;
    run = [&src, &dst, code] { cv::cvtColor(src, dst, code); };
  }
  for (auto _ : state) {
    run();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void runMemcpy(benchmark::State& state, const Job& job) {
  const size_t bytes = (size_t(CV_ELEM_SIZE(job.srcType)) + size_t(CV_ELEM_SIZE(job.dstType))) * kW * kH / 2;
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

const bool kRegistered = [] {
  for (const Job& job : kJobs) {
    const std::string base =
        std::string("Side/") + job.name + "/" + std::to_string(kW) + "x" + std::to_string(kH) + "/";
    std::vector<std::string> contenders = {"zorcc", "opencv"};
    if (job.cvCodeEA >= 0) contenders.push_back("opencv_ea");
    for (const std::string& contender : contenders)
      benchmark::RegisterBenchmark((base + contender).c_str(), [&job, contender](benchmark::State& s) {
        runJob(s, job, contender);
      })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "memcpy").c_str(), [&job](benchmark::State& s) {
      runMemcpy(s, job);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
