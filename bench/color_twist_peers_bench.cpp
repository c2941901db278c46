// Side by side with OpenCV's cv::transform, one thread, at 1920x1080: the
// three-channel twists (a 3x4 matrix with constant terms) in 8u, 16u and
// 32f, the four-channel ones (OpenCV: a 4x5 matrix whose fourth row keeps
// channel 3) and the 4x4 float twist, with the memcpy floor
// ((source + destination) / 2 bytes per pixel). Items are pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "support/random.h"
#include "zorcc.h"

namespace {

// Times the same color matrix through zorcc and through OpenCV on identical random images and
// reports pixels per second. A static table pairs each image type with a callable, and runJob
// builds source, destination and OpenCV matrix before its timed loop. runMemcpy gives the copy
// floor for the same type. Registration runs during static initialization, after the table above
// it is built, and its lambdas refer to table entries for the whole run.
constexpr int kW = 1920, kH = 1080;

// The seed depends on the type alone, so both libraries get the same pixels for a job: CV_8UC3 is
// 16, which gives seed 213.
cv::Mat randomMat(int type) {
  cv::Mat m(kH, kW, type);
  zorcc::test::fillRandom(m.data, m.total() * m.elemSize(), uint64_t(type * 13 + 5));
  if (m.depth() == CV_32F) {
    const size_t n = m.total() * size_t(m.channels());
    float* f = m.ptr<float>();
    // Each float is made from its own first byte before being overwritten, so the random bytes of
    // later floats are still intact. The result lies in 0..127/128; byte 200 gives 72 / 128 =
    // 0.5625. Raw random bits could be NaN or huge.
    for (size_t i = 0; i < n; ++i) f[i] = float(m.data[i * 4] & 127) / 128.0f;
  }
  return m;
}

const float kTwist[3][4] = {
    {0.299f, 0.587f, 0.114f, 0.0f}, {-0.168736f, -0.331264f, 0.5f, 128.0f}, {0.5f, -0.418688f, -0.081312f, 128.0f}};
// In a 4x4 product column 3 is multiplied by channel 3 and is not a constant term, and the last
// row passes channel 3 through.
const float kTwist4[4][4] = {{0.299f, 0.587f, 0.114f, 0.0f},
                             {-0.168736f, -0.331264f, 0.5f, 0.25f},
                             {0.5f, -0.418688f, -0.081312f, 0.25f},
                             {0.0f, 0.0f, 0.0f, 1.0f}};

// OpenCV's matrix for the same job.
cv::Mat peerMatrix(int channels, bool fourByFour) {
  // The Mat header only borrows the array, so clone gives the returned matrix its own storage and
  // nothing can write to the const table.
  if (fourByFour) return cv::Mat(4, 4, CV_32F, const_cast<float*>(&kTwist4[0][0])).clone();
  // Constants go in the last column: column 3 of the 3x4 matrix, column 4 of the 4x5 one. There
  // column 3 stays zero, so channel 3 adds nothing to the first three.
  cv::Mat m = cv::Mat::zeros(channels, channels + 1, CV_32F);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m.at<float>(i, j) = kTwist[i][j];
    m.at<float>(i, channels) = kTwist[i][3];
  }
  if (channels == 4) m.at<float>(3, 3) = 1.0f;
  return m;
}

using Ours = std::function<void(const cv::Mat& s, cv::Mat& d)>;

template <typename T, StatusCode (*F)(const T*, int32_t, T*, int32_t, RoiSize, const float (*)[4])>
void ours(const cv::Mat& s, cv::Mat& d) {
  benchmark::DoNotOptimize(F(reinterpret_cast<const T*>(s.data), int32_t(s.step[0]), reinterpret_cast<T*>(d.data),
                             int32_t(d.step[0]), RoiSize{kW, kH}, kTwist));
}
void ours4x4(const cv::Mat& s, cv::Mat& d) {
  benchmark::DoNotOptimize(zoriColorTwist_32f_C4R(s.ptr<float>(), int32_t(s.step[0]), d.ptr<float>(),
                                                  int32_t(d.step[0]), RoiSize{kW, kH}, kTwist4));
}

struct Job {
  const char* name;
  int type;
  bool fourByFour;
  Ours run;
};

const Job kJobs[] = {
    {"ColorTwist32f_8u_C3R", CV_8UC3, false, ours<uint8_t, zoriColorTwist32f_8u_C3R>},
    {"ColorTwist32f_8u_AC4R", CV_8UC4, false, ours<uint8_t, zoriColorTwist32f_8u_AC4R>},
    {"ColorTwist32f_16u_C3R", CV_16UC3, false, ours<uint16_t, zoriColorTwist32f_16u_C3R>},
    {"ColorTwist32f_16u_AC4R", CV_16UC4, false, ours<uint16_t, zoriColorTwist32f_16u_AC4R>},
    {"ColorTwist_32f_C3R", CV_32FC3, false, ours<float, zoriColorTwist_32f_C3R>},
    {"ColorTwist_32f_AC4R", CV_32FC4, false, ours<float, zoriColorTwist_32f_AC4R>},
    {"ColorTwist_32f_C4R", CV_32FC4, true, ours4x4},
};

void runJob(benchmark::State& state, const Job& job, bool peer) {
  const cv::Mat src = randomMat(job.type);
  // Already has the size and type cv::transform produces, so the timed loop reuses this memory
  // instead of allocating.
  cv::Mat dst(kH, kW, job.type, cv::Scalar::all(0));
  const cv::Mat m = peerMatrix(CV_MAT_CN(job.type), job.fourByFour);
  for (auto _ : state) {
    if (peer)
      cv::transform(src, dst, m);
    else
      job.run(src, dst);
    benchmark::ClobberMemory();
  }
  // Widening first matters: at 2,073,600 pixels an iteration, a 32-bit product would overflow
  // after 1,035 iterations.
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void runMemcpy(benchmark::State& state, const Job& job) {
  const size_t bytes = size_t(CV_ELEM_SIZE(job.type)) * kW * kH;  // (source + destination) / 2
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
    benchmark::RegisterBenchmark((base + "zorcc").c_str(), [&job](benchmark::State& s) {
      runJob(s, job, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "opencv").c_str(), [&job](benchmark::State& s) {
      runJob(s, job, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((base + "memcpy").c_str(), [&job](benchmark::State& s) {
      runMemcpy(s, job);
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
