// The fuzz target's input: the raw choices it is decoded into (the seed tool
// encodes the same choices), and what they mean for one export of the table.
//
// Layout of an input, all little-endian, missing bytes read as 0:
//   u32 export id (low 32 bits of the name's FNV-1a hash; no exact match:
//       the table's entry id mod its size), u8 contents kind, u32 contents seed,
//   width and height: u8 kind, u64 value each,
//   then per item in argument order:
//     parameter: u8 pick, u64 raw bits;
//     array:     u8 flags, u32 seed;
//     image:     u8 flags, a u8 kind and u32 value per step it passes,
//                u8 flags per plane;
//     scratch:   u8 flags;
//     result:    u8 flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "identity/table.h"

namespace zorcc::fuzz {

using identity::Export;
using identity::kMaxArrays;
using identity::kMaxParams;
using identity::kMaxPlanes;
using identity::kMaxSides;

struct SizeChoice {
  uint8_t kind = 0;  // 0: value mod 72; 1: 72 + value mod 200; 2: a special size; 3: the value itself
  uint64_t value = 0;
};
struct StepChoice {
  // 0 the row's bytes, 1 plus a pad, 2 zero, 3 negative with a pad, 4 too
  // small, 5 any 32-bit value, 6 a special step, 7 rounded up to 16, 32 or 64
  uint8_t kind = 0;
  uint32_t value = 0;
};
struct SideChoice {
  uint8_t flags = 0;  // low nibble 15: the plane array is null; high nibble 15: the step array is null
  StepChoice steps[kMaxPlanes];
  uint8_t planeFlags[kMaxPlanes] = {};  // low nibble 15: the plane is null; bit 4: flush against the front page
};
struct Choices {
  uint32_t id = 0;
  uint8_t contentsKind = 0;  // 0 seeded bytes, 1 extreme values, 2 zeros, 3 all bits set
  uint32_t contentsSeed = 0;
  SizeChoice width, height;
  struct {
    uint8_t pick = 0;  // even: values[(pick / 2) mod count]; odd: the raw bits
    uint64_t raw = 0;
  } params[kMaxParams];
  struct {
    uint8_t flags = 0;  // low 3 bits 7: null (where the array may be null)
    uint32_t seed = 0;
  } arrays[kMaxArrays];
  SideChoice sides[kMaxSides];
  uint8_t scratchFlags = 0;  // low nibble 15: null; bit 4: flush against the front page
  uint8_t resultFlags[identity::kMaxResults] = {};  // low nibble 15: null
};

uint32_t exportId(const char* name);
// The export an input's id selects.
const Export& exportFor(uint32_t id);

// Reads the choices for the export the input selects (its id first).
Choices decode(const uint8_t* data, size_t size);
// Writes choices.id's export's choices as an input.
std::vector<uint8_t> encode(const Choices& c);

// How many steps a side passes.
int stepCount(const identity::Side& s);

}  // namespace zorcc::fuzz
