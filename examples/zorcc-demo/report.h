// What the example program shows: sections (one per family of
// conversions), each a list of exhibits: pictures written as PNG files,
// with a title, the exports they come from and figures (PSNR, throughput).
// The report prints a table as it goes and writes index.html at the end, a
// page that shows every picture with its caption and figures.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "image.h"

namespace demo {

struct Figure {
  std::string name;   // "PSNR all", "forward"
  std::string value;  // "41.20 dB", "512.3 Mpixel/s"
};

// A picture file in the output folder.
struct Shot {
  std::string file;   // file name, relative to the output folder
  std::string label;  // what it shows, in a few words
  int width = 0;
  int height = 0;
};

struct Exhibit {
  explicit Exhibit(std::string t, std::string e = "") : title(std::move(t)), exports(std::move(e)) {}
  std::string title;
  std::string exports;  // the exports it calls
  std::vector<Shot> shots;
  std::vector<Figure> figures;
  // Figures of several things side by side: a header row, then a row each.
  std::vector<std::vector<std::string>> rows;
  std::string note;                   // a sentence or two under it
  std::vector<std::string> failures;  // checks it did not pass

  void figure(std::string name, std::string value) { figures.push_back({std::move(name), std::move(value)}); }
  // A figure in dB (inf when equal).
  void db(const std::string& name, double value);
  // A failed check when `ok` is false.
  void check(bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
  }
  // A failed check when `value` (dB) is below `floorDb`.
  void atLeast(const std::string& what, double value, double floorDb);
};

class Report {
 public:
  Report(std::string folder, bool timing) : folder_(std::move(folder)), timing_(timing) {}

  // Starts a section: a heading in the table, a part of the page.
  void section(const std::string& title, const std::string& intro);
  // Writes `image` as <section>-<stem>.png into the folder and returns the
  // shot that names it; a file that cannot be written counts as a failure.
  Shot picture(const std::string& stem, const Image& image, const std::string& label);
  // Adds an exhibit to the current section and prints its line.
  void add(Exhibit exhibit);
  // A failure that belongs to no exhibit.
  void fail(const std::string& what);

  int failures() const { return failures_; }
  bool timing() const { return timing_; }
  const std::string& folder() const { return folder_; }

  // Writes index.html into the folder; `header` lines head the page. Prints
  // the exports of every exhibit.
  bool finish(const std::vector<std::string>& header);

 private:
  struct Section {
    std::string title, id, intro;
    std::vector<Exhibit> exhibits;
  };
  std::string folder_;
  bool timing_;
  int failures_ = 0;
  std::vector<std::string> loose_;  // failures outside exhibits
  std::vector<Section> sections_;
};

}  // namespace demo
