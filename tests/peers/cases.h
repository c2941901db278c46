// The cross-check cases: one of our exports, the peer function (or short
// chain of peer functions) that does the same job, the input they are fed,
// and how far apart their outputs may lie. Each family's test file holds a
// table of cases and instantiates the checks below over it:
//
//  - Encoders (RGB to YCbCr), Decoders (YCbCr to RGB), Layouts (YCbCr to
//    YCbCr): our output agrees with the peer's within the case's tolerance;
//  - the same check fails once a fault is planted into our output: Cb and Cr
//    exchanged, and for the color conversions the other coefficient set.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "peers/pictures.h"
#include "zorcc.h"

namespace zorcc::peers {

// The coefficient set a conversion uses; the planted fault swaps 601 and 709.
enum class Set { None, Bt601, Bt709 };

struct Input {
  enum Kind { Rgb, Ycc } kind = Rgb;
  // Rgb: uniform blocks of blockW x blockH pixels (1 x 1: every pixel free).
  int blockW = 1, blockH = 1;
  // Ycc: sampling and code range, and the equal-neighbour options of
  // randomYcc.
  Sampling sampling = Sampling::S444;
  Range range = Range::Full;
  int chromaRunY = 1;
  int chromaRunX = 1;
};

// Inputs by name, for the case tables.
inline Input rgbInput(int blockW = 1, int blockH = 1) { return {Input::Rgb, blockW, blockH}; }
inline Input yccInput(Sampling s, Range r, int chromaRunY = 1, int chromaRunX = 1) {
  return {Input::Ycc, 1, 1, s, r, chromaRunY, chromaRunX};
}

using Convert = std::function<StatusCode(const Picture& in, Picture& out)>;
using PeerConvert = std::function<void(const Picture& in, Picture& out)>;

struct Case {
  std::string ours;  // our export
  std::string peer;  // the peer's function(s)
  Input input;
  Sampling outSampling;  // YCbCr output sampling (encoders and layouts)
  Set set;
  Tolerance tol;
  Convert run;
  PeerConvert runPeer;
};

// Region of every check: even in both directions, so that every converter
// writes every sample; wide enough to take every block path (16- and
// 8-pixel steps) and a tail of pairs in every row.
inline constexpr int kWidth = 254;
inline constexpr int kHeight = 48;

Picture makeInput(const Input& input, int w, int h, uint64_t seed);

// The planted "wrong coefficient set" fault: `ours` moved by the difference
// between an ideal conversion with the other set and one with the case's
// own set, sample by sample.
Picture withOtherSet(const Picture& ours, const Picture& input, const Case& c);

class Encoders : public ::testing::TestWithParam<Case> {};
class Decoders : public ::testing::TestWithParam<Case> {};
class Layouts : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* os);
std::string caseName(const ::testing::TestParamInfo<Case>& info);

}  // namespace zorcc::peers
