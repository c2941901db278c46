// The pixel-order 4:4:4 conversions side by side with OpenCV: analog YUV,
// whose COLOR_RGB2YUV and COLOR_YUV2RGB do the same job, and the YCbCr
// encoders against COLOR_RGB2YCrCb (full range and Cr before Cb, so the
// nearest job rather than the same bytes). Our export, OpenCV with one
// thread, and a memcpy of (source + destination bytes) / 2 as the floor, at
// 1920x1080; items per second = pixels.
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

constexpr int kW = 1920, kH = 1080;

cv::Mat randomImage(int channels, uint64_t seed) {
  cv::Mat m(kH, kW, CV_8UC(channels));
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), seed);
  return m;
}

struct Job {
  const char* name;
  int srcChannels, dstChannels;
  std::function<void(const cv::Mat& src, cv::Mat& dst)> zorcc;
  std::function<void(const cv::Mat& src, cv::Mat& dst)> opencv;
  int peerDstChannels = 0;  // OpenCV's destination channels where they differ from ours
};

const Job kJobs[] = {
    {"RGBToYCbCr_8u_C3R", 3, 3,
     [](const cv::Mat& s, cv::Mat& d) {
       zoriRGBToYCbCr_8u_C3R(s.data, int32_t(s.step), d.data, int32_t(d.step), {kW, kH});
     },
     [](const cv::Mat& s, cv::Mat& d) { cv::cvtColor(s, d, cv::COLOR_RGB2YCrCb); }},
    {"RGBToYCbCr_8u_AC4R", 4, 4,
     [](const cv::Mat& s, cv::Mat& d) {
       zoriRGBToYCbCr_8u_AC4R(s.data, int32_t(s.step), d.data, int32_t(d.step), {kW, kH});
     },
     [](const cv::Mat& s, cv::Mat& d) { cv::cvtColor(s, d, cv::COLOR_RGB2YCrCb); }, 3},
    {"RGBToYUV_8u_C3R", 3, 3,
     [](const cv::Mat& s, cv::Mat& d) {
       zoriRGBToYUV_8u_C3R(s.data, int32_t(s.step), d.data, int32_t(d.step), {kW, kH});
     },
     [](const cv::Mat& s, cv::Mat& d) { cv::cvtColor(s, d, cv::COLOR_RGB2YUV); }},
    {"YUVToRGB_8u_C3R", 3, 3,
     [](const cv::Mat& s, cv::Mat& d) {
       zoriYUVToRGB_8u_C3R(s.data, int32_t(s.step), d.data, int32_t(d.step), {kW, kH});
     },
     [](const cv::Mat& s, cv::Mat& d) { cv::cvtColor(s, d, cv::COLOR_YUV2RGB); }},
    {"YUVToRGB_8u_C3C4R", 3, 4,
     [](const cv::Mat& s, cv::Mat& d) {
       zoriYUVToRGB_8u_C3C4R(s.data, int32_t(s.step), d.data, int32_t(d.step), {kW, kH}, 255);
     },
     [](const cv::Mat& s, cv::Mat& d) { cv::cvtColor(s, d, cv::COLOR_YUV2RGB, 4); }},
};

void run(benchmark::State& state, const Job& job, bool ours) {
  const cv::Mat src = randomImage(job.srcChannels, 1);
  cv::Mat dst = randomImage(ours || !job.peerDstChannels ? job.dstChannels : job.peerDstChannels, 2);
  for (auto _ : state) {
    (ours ? job.zorcc : job.opencv)(src, dst);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void runMemcpy(benchmark::State& state, const Job& job) {
  const size_t n = size_t(kW) * kH * size_t(job.srcChannels + job.dstChannels) / 2;
  std::vector<uint8_t> src(n, 1), dst(n);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

const bool kRegistered = [] {
  for (const Job& job : kJobs) {
    const std::string base = std::string("Side/") + job.name + "/" + std::to_string(kW) + "x" + std::to_string(kH) + "/";
    benchmark::RegisterBenchmark((base + "zorcc").c_str(), [&job](benchmark::State& s) { run(s, job, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "opencv").c_str(), [&job](benchmark::State& s) { run(s, job, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "memcpy").c_str(), [&job](benchmark::State& s) { runMemcpy(s, job); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
