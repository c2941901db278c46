// Side by side with OpenCV: RGBToGray (cv::COLOR_RGB2GRAY, COLOR_RGBA2GRAY)
// and GrayToRGB (COLOR_GRAY2RGB, COLOR_GRAY2RGBA) in 8u, 16u and 32f at
// 1920x1080, one thread, with the memcpy floor ((source + destination) / 2
// bytes per pixel). Items are pixels; the table at the end of the run picks
// the benchmarks up by name.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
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

// A random matrix; float samples near 1 so that no sum is NaN or denormal.
cv::Mat randomMat(int type) {
  // OpenCV takes rows before columns, so the height comes first. A matrix allocated this way has
  // no gaps between rows, which lets the fill and the float loop below treat it as one flat run.
  cv::Mat m(kH, kW, type);
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), uint64_t(type * 7 + 1));
  if (m.depth() == CV_32F) {
    const size_t n = m.total() * size_t(m.channels());
    float* f = m.ptr<float>();
    // Converts in place: sample i reads byte 4*i, its own first byte, before the store overwrites
    // it, and later samples are still untouched. Masking to 7 bits gives values from 0 to 127/128;
    // byte 200 becomes 72/128 = 0.5625.
    for (size_t i = 0; i < n; ++i) f[i] = float(m.data[i * 4] & 127) / 128.0f;
  }
  return m;
}

using Runner = std::function<void()>;

struct Job {
  const char* name;  // our export without the prefix
  int srcType, dstType;
  // Builds the timed call from the two matrices. The Runner keeps references to them, so both must
  // outlive it.
  std::function<Runner(const cv::Mat& src, cv::Mat& dst)> zorcc;
  int cvCode;
};

// T must match the matrix depth, because the cast does no check.
template <typename T>
const T* cptr(const cv::Mat& m) {
  return reinterpret_cast<const T*>(m.data);
}
template <typename T>
T* ptr(cv::Mat& m) {
  return reinterpret_cast<T*>(m.data);
}
// The row step in bytes, not samples: 1920 pixels of 32f RGBA give 30720.
int step(const cv::Mat& m) { return int(m.step[0]); }

template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize)>
Runner plain(const cv::Mat& s, cv::Mat& d) {
  return [&s, &d] { benchmark::DoNotOptimize(F(cptr<T>(s), step(s), ptr<T>(d), step(d), RoiSize{kW, kH})); };
}
// Alpha comes after F because its type is T; the float case needs C++20, which allows
// floating-point template arguments.
template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, T), T Alpha>
Runner withAlpha(const cv::Mat& s, cv::Mat& d) {
  return [&s, &d] { benchmark::DoNotOptimize(F(cptr<T>(s), step(s), ptr<T>(d), step(d), RoiSize{kW, kH}, Alpha)); };
}

// The registered lambdas hold references to these entries, so the table needs static storage. It
// must also stay above kRegistered, since dynamic initialization within a file follows the order
// of definition.
const Job kJobs[] = {
    {"RGBToGray_8u_C3C1R", CV_8UC3, CV_8UC1, plain<uint8_t, zoriRGBToGray_8u_C3C1R>, cv::COLOR_RGB2GRAY},
    {"RGBToGray_8u_AC4C1R", CV_8UC4, CV_8UC1, plain<uint8_t, zoriRGBToGray_8u_AC4C1R>, cv::COLOR_RGBA2GRAY},
    {"RGBToGray_16u_C3C1R", CV_16UC3, CV_16UC1, plain<uint16_t, zoriRGBToGray_16u_C3C1R>, cv::COLOR_RGB2GRAY},
    {"RGBToGray_16u_AC4C1R", CV_16UC4, CV_16UC1, plain<uint16_t, zoriRGBToGray_16u_AC4C1R>, cv::COLOR_RGBA2GRAY},
    {"RGBToGray_32f_C3C1R", CV_32FC3, CV_32FC1, plain<float, zoriRGBToGray_32f_C3C1R>, cv::COLOR_RGB2GRAY},
    {"RGBToGray_32f_AC4C1R", CV_32FC4, CV_32FC1, plain<float, zoriRGBToGray_32f_AC4C1R>, cv::COLOR_RGBA2GRAY},
    {"GrayToRGB_8u_C1C3R", CV_8UC1, CV_8UC3, plain<uint8_t, zoriGrayToRGB_8u_C1C3R>, cv::COLOR_GRAY2RGB},
    {"GrayToRGB_8u_C1C4R", CV_8UC1, CV_8UC4, withAlpha<uint8_t, zoriGrayToRGB_8u_C1C4R, 255>, cv::COLOR_GRAY2RGBA},
    {"GrayToRGB_16u_C1C3R", CV_16UC1, CV_16UC3, plain<uint16_t, zoriGrayToRGB_16u_C1C3R>, cv::COLOR_GRAY2RGB},
    {"GrayToRGB_16u_C1C4R", CV_16UC1, CV_16UC4, withAlpha<uint16_t, zoriGrayToRGB_16u_C1C4R, 65535>,
     cv::COLOR_GRAY2RGBA},
    {"GrayToRGB_32f_C1C3R", CV_32FC1, CV_32FC3, plain<float, zoriGrayToRGB_32f_C1C3R>, cv::COLOR_GRAY2RGB},
    {"GrayToRGB_32f_C1C4R", CV_32FC1, CV_32FC4, withAlpha<float, zoriGrayToRGB_32f_C1C4R, 1.0f>, cv::COLOR_GRAY2RGBA},
};

// Both contenders get the same image, because randomMat seeds from the type alone.
void runJob(benchmark::State& state, const Job& job, const char* contender) {
  const cv::Mat src = randomMat(job.srcType);
  // Allocated up front in the size and type cvtColor will ask for, so OpenCV reuses the buffer and
  // the loop times no allocation.
  cv::Mat dst(kH, kW, job.dstType);
  Runner run;
  if (std::strcmp(contender, "zorcc") == 0) {
    run = job.zorcc(src, dst);
  } else {
    run = [&] { cv::cvtColor(src, dst, job.cvCode); };
  }
  for (auto _ : state) {
    run();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void runMemcpy(benchmark::State& state, const Job& job) {
  // Multiplies before halving so that odd sums keep their half byte: RGBA to gray is 5 * 1920 *
  // 1080 / 2 = 5184000 bytes, where 5 / 2 first would give 2 per pixel.
  const size_t bytes = (size_t(CV_ELEM_SIZE(job.srcType)) + size_t(CV_ELEM_SIZE(job.dstType))) * kW * kH / 2;
  // Both vectors are written here, so their pages are mapped before timing starts.
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

// The initializer runs before main, so the benchmarks exist by the time main runs them. The
// lambdas outlive this loop, hence the reference into kJobs and the contender pointer to a string
// literal.
const bool kRegistered = [] {
  for (const Job& job : kJobs) {
    const std::string base =
        std::string("Side/") + job.name + "/" + std::to_string(kW) + "x" + std::to_string(kH) + "/";
    for (const char* contender : {"zorcc", "opencv"})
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
