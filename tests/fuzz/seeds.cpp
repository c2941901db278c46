// Writes or checks the fuzz target's seed corpus: a few inputs per export of
// the table, in one folder per family (corpus/<family>/<export>.<n>).
//
//   zorcc_fuzz_seeds --write DIR   (re)writes every family's seeds into DIR, removes stale ones
//   zorcc_fuzz_seeds --check DIR   fails unless DIR holds exactly those seeds
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace fs = std::filesystem;
using namespace zorcc::fuzz;
using zorcc::identity::Export;
using zorcc::identity::Item;
using zorcc::identity::ItemKind;

namespace {

struct Seed {
  int64_t width, height;
  uint8_t stepKind;
  uint32_t stepValue;
  uint8_t planeFlags;  // bit 4: flush against the front page
  uint8_t pick;        // parameter value (pick / 2) of each list
  uint8_t contents;
};
// A typical call with packed rows, whole 64 x 16 blocks on aligned rows, an
// odd bottom-up region with row pads.
constexpr Seed kSeeds[] = {
    {37, 9, 0, 0, 0, 0, 0},
    {64, 16, 7, 2, 16, 2, 1},
    {17, 6, 3, 5, 0, 4, 0},
};

std::vector<uint8_t> seedInput(const Export& e, const Seed& s, uint32_t n) {
  Choices c;
  c.id = exportId(e.name);
  c.contentsKind = s.contents;
  c.contentsSeed = n + 1;
  c.width = SizeChoice{0, uint64_t(s.width)};
  c.height = SizeChoice{0, uint64_t(s.height)};
  int pk = 0, side = 0;
  for (const Item& it : e.items) {
    if (it.kind == ItemKind::Param) c.params[pk++].pick = s.pick;
    if (it.kind == ItemKind::Source || it.kind == ItemKind::Destination || it.kind == ItemKind::InPlace) {
      SideChoice& sc = c.sides[side++];
      for (auto& st : sc.steps) st = StepChoice{s.stepKind, s.stepValue};
      for (auto& f : sc.planeFlags) f = s.planeFlags;
    }
  }
  return encode(c);
}

std::vector<std::pair<fs::path, std::vector<uint8_t>>> allSeeds(const fs::path& dir) {
  std::vector<std::pair<fs::path, std::vector<uint8_t>>> out;
  for (const Export& e : zorcc::identity::allExports()) {
    const size_t count = e.custom.fuzz ? 1 : std::size(kSeeds);
    for (size_t n = 0; n < count; ++n)
      out.emplace_back(dir / e.family / (std::string(e.name) + "." + std::to_string(n)),
                       seedInput(e, kSeeds[n], uint32_t(n)));
  }
  return out;
}

std::vector<uint8_t> readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--check") != 0)) {
    std::fprintf(stderr, "usage: %s --write DIR | --check DIR\n", argv[0]);
    return 2;
  }
  const fs::path dir = argv[2];
  const auto seeds = allSeeds(dir);
  if (std::strcmp(argv[1], "--write") == 0) {
    // Seeds of exports no longer in the table (or moved to another family)
    // go first.
    std::set<fs::path> expected;
    for (const auto& entry : seeds) expected.insert(entry.first);
    std::vector<fs::path> stale;
    if (fs::exists(dir))
      for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && !expected.count(entry.path())) stale.push_back(entry.path());
    for (const fs::path& p : stale) fs::remove(p);
    for (const auto& [path, bytes] : seeds) {
      fs::create_directories(path.parent_path());
      std::ofstream f(path, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_directory() && fs::is_empty(entry.path())) fs::remove(entry.path());
    std::printf("%zu seeds written into %s, %zu stale ones removed\n", seeds.size(), dir.c_str(), stale.size());
    return 0;
  }
  int bad = 0;
  std::set<fs::path> expected;
  for (const auto& [path, bytes] : seeds) {
    expected.insert(path);
    if (!fs::exists(path)) {
      std::fprintf(stderr, "missing seed %s\n", path.c_str());
      ++bad;
    } else if (readFile(path) != bytes) {
      std::fprintf(stderr, "stale seed %s\n", path.c_str());
      ++bad;
    }
  }
  if (fs::exists(dir)) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file() && !expected.count(entry.path())) {
        std::fprintf(stderr, "seed of no export in the table: %s\n", entry.path().c_str());
        ++bad;
      }
    }
  }
  if (bad) {
    std::fprintf(stderr, "%d seeds differ: rewrite them with zorcc_fuzz_seeds --write %s\n", bad, dir.c_str());
    return 1;
  }
  std::printf("%zu seeds, every export of the table has its own\n", seeds.size());
  return 0;
}
