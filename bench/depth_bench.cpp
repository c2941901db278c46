// Bit-depth reduction at 1920x1080: the ReduceBits exports by role, the
// bitonal reduction and the 12-bit pack and unpack, each beside
// a memcpy of (source + destination bytes) / 2 as the floor. Items per
// second are pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "depth/reduce_bits_exports.h"
#include "support/random.h"
#include "zorcc.h"

namespace {

using namespace zorcc::test::depth;

// Times bit-depth reduction and 12-bit packing on synthetic frames, with plain copies as a floor.
// Static registration crosses a table of dither and noise settings with the list of reduction
// exports, filters the slower combinations down to a smaller set, and adds the bitonal and packing
// runs by hand. Each run allocates its tightly packed images and scratch memory before the timed
// loop and marks itself as failed if a call returns anything but StatusOk.
constexpr int kW = 1920, kH = 1080;

// Source samples spread over the whole range (float sources over 0..1).
std::vector<uint8_t> sourceBytes(Kind k, size_t samples) {
  // The fixed seed gives repeated runs the same input.
  zorcc::test::Rng rng(11);
  std::vector<uint8_t> bytes(samples * size_t(sizeOf(k)));
  for (size_t i = 0; i < samples; ++i) {
    if (k == Kind::F32) {
      // The 24 bits kept fit a float exactly, so the quotient is in [0, 1) and never rounds up to
      // 1: 2^23 gives 0.5.
      const float v = float(rng.next() >> 40) / float(1 << 24);
      std::memcpy(bytes.data() + 4 * i, &v, 4);
    } else if (k == Kind::U8) {
      bytes[i] = rng.byte();
    } else {
      const uint16_t v = uint16_t(rng.next() >> 48);
      std::memcpy(bytes.data() + 2 * i, &v, 2);
    }
  }
  return bytes;
}

// Runs one export through the common call signature. Steps are in bytes without padding, so a
// three-channel 16u row is 1920 * 3 * 2 = 11520.
void runReduce(benchmark::State& state, const ReduceExport& e, uint32_t dither, uint32_t noise) {
  const int ch = channels(e.layout);
  const size_t samples = size_t(kW) * kH * size_t(ch);
  const std::vector<uint8_t> src = sourceBytes(e.pair.src, samples);
  std::vector<uint8_t> dst(samples * size_t(sizeOf(e.pair.dst)));
  int32_t size = 0;
  // The scratch size depends on width, noise and dither, so it must be asked for with the same
  // values the call gets below.
  zoriReduceBitsGetBufferSize(1, kW, noise, dither, &size);
  // The extra byte keeps data() pointing at real storage even when the reported size is 0.
  std::vector<uint8_t> buffer(size_t(size) + 1);
  // The level count follows the destination depth: 16 for 8-bit output, 1024 for the wider types.
  const int32_t levels = e.pair.dst == Kind::U8 ? 16 : 1024;
  for (auto _ : state) {
    const StatusCode st = e.call(src.data(), kW * ch * sizeOf(e.pair.src), dst.data(), kW * ch * sizeOf(e.pair.dst),
                                 RoiSize{kW, kH}, noise, dither, levels, buffer.data());
    // Marks the whole run as an error, so that the speed of a failing call is not taken for a
    // result.
    if (st != StatusOk) state.SkipWithError("call failed");
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

// The floor: a copy of the mean of the two images' bytes.
void runFloor(benchmark::State& state, size_t bytes) {
  std::vector<uint8_t> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void runBitonal(benchmark::State& state, uint32_t dither) {
  const std::vector<uint8_t> src = sourceBytes(Kind::U8, size_t(kW) * kH);
  // Eight pixels share a byte, so a row is 240 bytes; this relies on the width being a multiple of
  // 8.
  std::vector<uint8_t> dst(size_t(kW / 8) * kH);
  std::vector<uint8_t> buffer(12 * size_t(kW) + 112);
  for (auto _ : state) {
    if (zoriReduceBits_8u1u_C1R(src.data(), kW, dst.data(), kW / 8, 0, RoiSize{kW, kH}, 0, 0, dither, 127,
                                buffer.data()) != StatusOk)
      state.SkipWithError("call failed");
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

// Both directions share one setup. Two 16-bit samples (4 bytes) correspond to 3 packed bytes, so a
// wide row is 3840 bytes and a narrow one 2880; the width must be even.
void runPack(benchmark::State& state, bool pack) {
  const std::vector<uint8_t> wide = sourceBytes(Kind::U16, size_t(kW) * kH);
  std::vector<uint8_t> narrow(size_t(kW) * 3 / 2 * kH), back(wide.size());
  for (auto _ : state) {
    const StatusCode st =
        pack ? zoriPack_16u12u_C1R(reinterpret_cast<const uint16_t*>(wide.data()), 2 * kW, narrow.data(), kW * 3 / 2,
                                   RoiSize{kW, kH})
             : zoriUnpack_12u16u_C1R(narrow.data(), kW * 3 / 2, reinterpret_cast<uint16_t*>(back.data()), 2 * kW,
                                     RoiSize{kW, kH});
    if (st != StatusOk) state.SkipWithError("call failed");
    benchmark::DoNotOptimize(narrow.data());
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

struct Role {
  const char* name;
  uint32_t dither;
  uint32_t noise;
  bool everyExport;  // else the 8u and 16u8u pairs, C1 and C3
  bool skipAC4 = false;
};

// The underscores matter: "_8u_" matches neither "_16u8u_" nor "_8u1u_", so the 16u to 8u pair
// needs its own test.
bool narrowSet(const ReduceExport& e) {
  return (e.name.find("_8u_") != std::string::npos || e.name.find("_16u8u_") != std::string::npos) &&
         (e.layout == Layout::C1 || e.layout == Layout::C3);
}

const bool kRegistered = [] {
  const Role roles[] = {
      {"None", DitherNone, 0, true},
      {"FloydSteinberg", DitherFloydSteinberg, 0, false},
      {"FloydSteinbergNoise", DitherFloydSteinberg, 50, false},
      {"JJN", DitherJJN, 0, false},
      {"JJNNoise", DitherJJN, 50, false},
      {"Stucki", DitherStucki, 0, false},
      {"StuckiNoise", DitherStucki, 50, false},
      {"Bayer", DitherBayer, 0, true, true},
      {"BayerNoise", DitherBayer, 50, true, true},
  };
  for (const Role& role : roles)
    for (const ReduceExport& e : reduceExports()) {
      if (!role.everyExport && !narrowSet(e)) continue;
      if (role.skipAC4 && e.layout == Layout::AC4) continue;
      const std::string name = e.name.substr(4) + "/" + role.name + "/1920x1080";
      // Captures by value because the roles array is gone by the time the benchmark runs.
      benchmark::RegisterBenchmark(name.c_str(), [e, role](benchmark::State& s) {
        runReduce(s, e, role.dither, role.noise);
      });
    }
  // One floor per export, since the bytes moved don't depend on the dither. For 16u to 8u with
  // three channels it is 6,220,800 * (2 + 1) / 2 = 9,331,200 bytes.
  for (const ReduceExport& e : reduceExports()) {
    const size_t samples = size_t(kW) * kH * size_t(channels(e.layout));
    const size_t bytes = samples * size_t(sizeOf(e.pair.src) + sizeOf(e.pair.dst)) / 2;
    const std::string name = e.name.substr(4) + "/memcpy/1920x1080";
    benchmark::RegisterBenchmark(name.c_str(), [bytes](benchmark::State& s) { runFloor(s, bytes); });
  }
  benchmark::RegisterBenchmark("ReduceBits_8u1u_C1R/threshold/1920x1080", [](benchmark::State& s) {
    runBitonal(s, DitherNone);
  });
  benchmark::RegisterBenchmark("ReduceBits_8u1u_C1R/Stucki/1920x1080", [](benchmark::State& s) {
    runBitonal(s, DitherStucki);
  });
  // A pixel is 1 byte in and 1/8 byte out; half of 9/8 is 9/16, or 1,166,400 bytes a frame.
  benchmark::RegisterBenchmark("ReduceBits_8u1u_C1R/memcpy/1920x1080",
                               [](benchmark::State& s) { runFloor(s, size_t(kW) * kH * 9 / 16); });
  benchmark::RegisterBenchmark("Pack_16u12u_C1R/1920x1080", [](benchmark::State& s) { runPack(s, true); });
  benchmark::RegisterBenchmark("Unpack_12u16u_C1R/1920x1080", [](benchmark::State& s) { runPack(s, false); });
  // A pixel is 2 bytes on one side and 1.5 on the other; half of 3.5 is 7/4. The sum is the same
  // for unpacking.
  benchmark::RegisterBenchmark("Pack_16u12u_C1R/memcpy/1920x1080",
                               [](benchmark::State& s) { runFloor(s, size_t(kW) * kH * 7 / 4); });
  return true;
}();

}  // namespace
