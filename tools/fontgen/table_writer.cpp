#include "table_writer.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr int PenUpMark = -128;

std::string Banner(const std::string& source) {
  return "// generated from " + source + " by tools/fontgen, do not edit\n"
         "// (table format: platform/surface/fonts/font_data.h)\n"
         "#include \"platform/surface/fonts/font_data.h\"\n\n";
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) std::fprintf(stderr, "tav-fontgen: cannot write %s\n", path.c_str());
  return static_cast<bool>(file);
}

std::string ByteLabel(int byte) {
  char label[8];
  std::snprintf(label, sizeof label, "%02Xh", static_cast<unsigned>(byte));
  return label;
}

bool FitsInt8(int v) { return v > PenUpMark && v <= 127; }

// A glyph's points as the table holds them; false if a coordinate does not fit.
bool Flatten(const StrokedGlyph& glyph, std::vector<int>& values) {
  bool fits = FitsInt8(glyph.left) && FitsInt8(glyph.right);
  for (size_t s = 0; s < glyph.strokes.size(); ++s) {
    if (s > 0) values.insert(values.end(), {PenUpMark, PenUpMark});
    for (FontPoint p : glyph.strokes[s]) {
      fits = fits && FitsInt8(p.x) && FitsInt8(p.y);
      values.insert(values.end(), {p.x, p.y});
    }
  }
  return fits;
}

struct StrokeTables {
  std::ostringstream points;
  std::ostringstream glyphs;
  size_t pointCount = 0;
  std::map<std::vector<int>, size_t> firstOf;  // identical glyphs share their points
};

void AddGlyph(StrokeTables& t, int byte, const StrokedGlyph& glyph, const std::vector<int>& values) {
  auto [it, added] = t.firstOf.try_emplace(values, t.pointCount);
  if (added && !values.empty()) {
    t.points << "    // " << ByteLabel(byte) << "\n   ";
    for (int v : values) t.points << ' ' << (v == PenUpMark ? "PenUp" : std::to_string(v)) << ',';
    t.points << '\n';
    t.pointCount += values.size() / 2;
  }
  t.glyphs << "    {" << it->second << ", " << values.size() / 2 << ", " << glyph.left << ", " << glyph.right
           << "},  // " << ByteLabel(byte) << '\n';
}

}  // namespace

bool WriteBitmapTable(const std::string& path, const std::string& source, const BitmapFont& font) {
  std::ostringstream out;
  out << Banner(source) << "const uint8_t DefaultFontBitmap[256][8] = {\n";
  for (int byte = 0; byte < 256; ++byte) {
    out << "    {";
    for (size_t row = 0; row < 8; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", font[static_cast<size_t>(byte)][row]);
      out << (row > 0 ? ", " : "") << hex;
    }
    out << "},  // " << ByteLabel(byte) << '\n';
  }
  out << "};\n";
  return WriteFile(path, out.str());
}

bool WriteStrokeTable(const std::string& path, const std::string& source, const std::string& symbol,
                      const StrokedFont& font, const FontLandmarks& marks) {
  StrokeTables t;
  for (int byte = 0; byte < 256; ++byte) {
    std::vector<int> values;
    if (!Flatten(font[static_cast<size_t>(byte)], values)) {
      std::fprintf(stderr, "tav-fontgen: %s: glyph %s does not fit the table\n", source.c_str(),
                   ByteLabel(byte).c_str());
      return false;
    }
    AddGlyph(t, byte, font[static_cast<size_t>(byte)], values);
  }
  if (t.pointCount > 65535) {
    std::fprintf(stderr, "tav-fontgen: %s has too many points for the table\n", source.c_str());
    return false;
  }
  std::ostringstream out;
  out << Banner(source) << "namespace {\n\nconstexpr int8_t Points[] = {\n"
      << t.points.str() << "};\n\nconstexpr StrokeGlyph Glyphs[256] = {\n"
      << t.glyphs.str() << "};\n\n}  // namespace\n\n"
      << "const StrokeFont " << symbol << " = {Glyphs, Points, " << marks.capTop << ", " << marks.baseline
      << "};\n";
  return WriteFile(path, out.str());
}
