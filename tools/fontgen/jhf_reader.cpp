/*
 * Turns .jhf text into glyphs: the whole file goes into one string, and a single reader walks it,
 * its position carrying over from record to record. The character code comes from the order of the
 * records alone, as the glyph number in each header is skipped. The first bad record stops the
 * reading, with the earlier glyphs already stored.
 */
#include "jhf_reader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int FirstCode = 0x20;
constexpr int LastCode = 0x7E;

// Coordinates are letters, 'R' standing for 0; the pair " R" lifts the pen.
int Coordinate(char c) { return c - 'R'; }

// A record: 5 columns of glyph number, 3 of vertex count, then the vertex pairs, of which
// the first holds the left and right bearings. Long records continue on the next line.
struct RecordReader {
  // Only a reference, so the string must outlive the reader.
  const std::string& text;
  size_t at = 0;

  // Line ends are skipped before each character, so a record may break even inside a pair.
  bool NextChar(char& c) {
    while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
    if (at >= text.size()) return false;
    c = text[at++];
    return true;
  }

  bool Header(int& count) {
    std::string header;
    for (int i = 0; i < 8; ++i) {
      char c = 0;
      if (!NextChar(c)) return false;
      header.push_back(c);
    }
    count = 0;
    // Blanks pad the count: "  9" gives 9 and " 26" gives 26. An all-blank field gives 0, which
    // fails because the bearings pair is itself counted.
    for (size_t i = 5; i < 8; ++i) {
      if (header[i] == ' ') continue;
      if (header[i] < '0' || header[i] > '9') return false;
      count = count * 10 + (header[i] - '0');
    }
    return count >= 1;
  }

  bool Glyph(StrokedGlyph& glyph) {
    int count = 0;
    if (!Header(count)) return false;
    Stroke stroke;
    for (int i = 0; i < count; ++i) {
      char a = 0;
      char b = 0;
      if (!NextChar(a) || !NextChar(b)) return false;
      // For example "MW" gives left -5 and right 5, an advance of 10.
      if (i == 0) {
        glyph.left = Coordinate(a);
        glyph.right = Coordinate(b);
      } else if (a == ' ' && b == 'R') {
        if (!stroke.empty()) glyph.strokes.push_back(stroke);
        stroke.clear();
      } else {
        stroke.push_back(FontPoint{Coordinate(a), Coordinate(b)});
      }
    }
    // The last stroke has no pen lift after it, so it is stored here.
    if (!stroke.empty()) glyph.strokes.push_back(stroke);
    glyph.present = true;
    return true;
  }
};

}  // namespace

bool ReadJhfFont(const std::string& path, StrokedFont& out) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  if (file.is_open()) content << file.rdbuf();
  if (!file.is_open() || !file) {
    std::fprintf(stderr, "tav-fontgen: cannot read %s\n", path.c_str());
    return false;
  }
  const std::string text = content.str();
  RecordReader reader{text};
  for (int code = FirstCode; code <= LastCode; ++code) {
    if (!reader.Glyph(out[static_cast<size_t>(code)])) {
      std::fprintf(stderr, "tav-fontgen: %s: bad or missing record for character %02Xh\n", path.c_str(),
                   static_cast<unsigned>(code));
      return false;
    }
  }
  return true;
}
