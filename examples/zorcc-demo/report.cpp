/*
 * Collects the demo's results section by section, echoes them to the console as they arrive, and
 * at the end turns them into one HTML page. section() opens a section, and picture() and add()
 * then work on the last one opened, so the order of calls decides where a result lands and how its
 * files are numbered. Failures reach one shared counter in two ways, through add() for those held
 * by an exhibit and through fail() for the rest. finish() comes last, because it writes the page
 * from what has been stored by then.
 */
#include "report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace demo {

namespace {

// Escapes text for element content and double-quoted attributes. Each input character is handled
// once, so the ampersand of a replacement is not escaped again. The single quote passes through,
// so attributes filled from here must keep their double quotes.
std::string html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// "4:2:0 planar, BT.709" -> "4-2-0-planar-bt-709": ids and file stems.
std::string slug(const std::string& text) {
  std::string out;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += c;
    } else if (c >= 'A' && c <= 'Z') {
      out += char(c - 'A' + 'a');
    } else if (!out.empty() && out.back() != '-') {
      // A run of other characters gives a single hyphen, and none is written at the start. The
      // loop below removes one left at the end.
      out += '-';
    }
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

const char* const kStyle = R"(
body { font: 15px/1.45 system-ui, sans-serif; margin: 0 auto; max-width: 1500px; padding: 0 24px 48px; color: #222; }
h1 { margin: 24px 0 4px; }
h2 { margin-top: 40px; border-bottom: 2px solid #ccc; }
.header p { margin: 2px 0; color: #555; }
nav a { margin-right: 14px; white-space: nowrap; }
.exhibit { border: 1px solid #ddd; border-radius: 6px; padding: 8px 12px 10px; margin: 14px 0; }
.exhibit h3 { margin: 2px 0 2px; font-size: 16px; }
.exports { font: 12px monospace; color: #666; margin: 0 0 8px; }
.shots { display: flex; flex-wrap: wrap; gap: 8px; }
figure { margin: 0; }
figure img { display: block; max-width: 320px; max-height: 320px; width: auto; height: auto;
             border: 1px solid #bbb; background: #eee; }
figcaption { font-size: 13px; color: #444; max-width: 320px; }
table.figures { border-collapse: collapse; margin-top: 8px; font-size: 13px; }
table.figures th, table.figures td { border: 1px solid #ddd; padding: 2px 8px; text-align: right; }
table.figures th { background: #f4f4f4; font-weight: 600; }
.note { margin: 6px 0 0; color: #333; max-width: 1100px; }
.fail { color: #b00; font-weight: 600; }
)";

}  // namespace

// Positive infinity gets its own wording, since a number format would print it as "inf dB".
void Exhibit::db(const std::string& name, double value) {
  if (std::isinf(value) && value > 0) {
    figure(name, "inf (equal)");
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f dB", value);
  figure(name, buf);
}

// A value equal to the floor passes. 22.10 against a floor of 22.3 records the text " 22.10 dB,
// below its floor of 22.3 dB" after the name. A NaN compares false and so fails too.
void Exhibit::atLeast(const std::string& what, double value, double floorDb) {
  if (value >= floorDb) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, " %.2f dB, below its floor of %.1f dB", value, floorDb);
  failures.push_back(what + buf);
}

void Report::section(const std::string& title, const std::string& intro) {
  // The slug serves as both link target and anchor on the page, so two titles need different slugs
  // for each link to reach its own section.
  sections_.push_back({title, slug(title), intro, {}});
  std::printf("\n== %s ==\n", title.c_str());
}

Shot Report::picture(const std::string& stem, const Image& image, const std::string& label) {
  char prefix[16];
  // The number is the zero-based index of the open section: the stem "420-planar" in the third
  // section gives "02-420-planar.png". Stems must differ within a section, or the later picture
  // takes the earlier one's path.
  std::snprintf(prefix, sizeof prefix, "%02d-", int(sections_.size()) - 1);
  Shot shot{prefix + slug(stem) + ".png", label, image.width, image.height};
  std::string error;
  const std::string path = (std::filesystem::path(folder_) / shot.file).string();
  // The shot is returned even when writing fails, so the page still names the file while the
  // counter records the loss.
  if (!writePng(path, image, error)) fail("cannot write " + path + ": " + error);
  return shot;
}

void Report::fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  loose_.push_back(what);
  ++failures_;
}

void Report::add(Exhibit e) {
  std::string line;
  for (const Figure& f : e.figures) line += "  " + f.name + " " + f.value;
  std::printf("  %-46s%s\n", e.title.c_str(), line.c_str());
  for (const std::vector<std::string>& row : e.rows) {
    std::printf("   ");
    for (const std::string& cell : row) std::printf(" %-20s", cell.c_str());
    std::printf("\n");
  }
  for (const std::string& f : e.failures) std::printf("  FAILED: %s: %s\n", e.title.c_str(), f.c_str());
  // An exhibit's failures are counted only here, so its checks must be recorded before it is
  // added.
  failures_ += int(e.failures.size());
  // back() needs at least one element, so an exhibit added before the first section gets an
  // unnamed one.
  if (sections_.empty()) sections_.push_back({"", "", "", {}});
  sections_.back().exhibits.push_back(std::move(e));
}

bool Report::finish(const std::vector<std::string>& header) {
  std::printf("\nexports of each row:\n");
  for (const Section& s : sections_)
    for (const Exhibit& e : s.exhibits)
      if (!e.exports.empty()) std::printf("  %-46s %s\n", e.title.c_str(), e.exports.c_str());

  const std::string path = (std::filesystem::path(folder_) / "index.html").string();
  // A failed open is not tested here: later writes then do nothing, and the error state lasts
  // until the test after close().
  std::ofstream out(path);
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<title>zorcc-demo</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<div class=\"header\">\n"
      << "<h1>zorcc at work</h1>\n";
  for (const std::string& h : header) out << "<p>" << html(h) << "</p>\n";
  out << "</div>\n";
  if (failures_) {
    out << "<p class=\"fail\">" << failures_ << " check(s) failed:</p>\n<ul class=\"fail\">\n";
    for (const std::string& f : loose_) out << "<li>" << html(f) << "</li>\n";
    for (const Section& s : sections_)
      for (const Exhibit& e : s.exhibits)
        for (const std::string& f : e.failures) out << "<li>" << html(e.title + ": " + f) << "</li>\n";
    out << "</ul>\n";
  }
  out << "<nav>\n";
  // The id needs no escaping, because slug() leaves only lower-case letters, digits and hyphens.
  for (const Section& s : sections_) out << "<a href=\"#" << s.id << "\">" << html(s.title) << "</a>\n";
  out << "</nav>\n";
  for (const Section& s : sections_) {
    out << "<section id=\"" << s.id << "\">\n<h2>" << html(s.title) << "</h2>\n";
    if (!s.intro.empty()) out << "<p>" << html(s.intro) << "</p>\n";
    for (const Exhibit& e : s.exhibits) {
      out << "<article class=\"exhibit\">\n<h3>" << html(e.title) << "</h3>\n";
      if (!e.exports.empty()) out << "<p class=\"exports\">" << html(e.exports) << "</p>\n";
      if (!e.shots.empty()) {
        out << "<div class=\"shots\">\n";
        for (const Shot& shot : e.shots)
          out << "<figure><a href=\"" << html(shot.file) << "\"><img src=\"" << html(shot.file) << "\" width=\""
              << shot.width << "\" height=\"" << shot.height << "\" alt=\"" << html(shot.label)
              << "\"></a><figcaption>" << html(shot.label) << " (" << shot.width << " x " << shot.height
              << ")</figcaption></figure>\n";
        out << "</div>\n";
      }
      if (!e.figures.empty()) {
        out << "<table class=\"figures\">\n<tr>";
        for (const Figure& f : e.figures) out << "<th>" << html(f.name) << "</th>";
        out << "</tr>\n<tr>";
        // Walks the same list in the same order as the header row, which keeps each value under
        // its name.
        for (const Figure& f : e.figures) out << "<td>" << html(f.value) << "</td>";
        out << "</tr>\n</table>\n";
      }
      if (!e.rows.empty()) {
        out << "<table class=\"figures\">\n";
        for (size_t r = 0; r < e.rows.size(); ++r) {
          out << "<tr>";
          for (const std::string& cell : e.rows[r]) out << (r == 0 ? "<th>" : "<td>") << html(cell) << (r == 0 ? "</th>" : "</td>");
          out << "</tr>\n";
        }
        out << "</table>\n";
      }
      if (!e.note.empty()) out << "<p class=\"note\">" << html(e.note) << "</p>\n";
      for (const std::string& f : e.failures) out << "<p class=\"fail\">check failed: " << html(f) << "</p>\n";
      out << "</article>\n";
    }
    out << "</section>\n";
  }
  out << "</body>\n</html>\n";
  // Closing flushes the buffer, so a write error may show up only now; the stream has to be tested
  // after this.
  out.close();
  if (!out) {
    // The page is already closed, so this failure reaches the console and the counter but not the
    // list on the page.
    fail("cannot write " + path);
    return false;
  }
  std::printf("\npage: %s\n", path.c_str());
  return true;
}

}  // namespace demo
