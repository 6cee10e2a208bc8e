// tav-fontgen: regenerates the compiled-in font tables of the program.
//
//   tav-fontgen CONSOLE_FONT HERSHEY_FOLDER OUTPUT_FOLDER
//
// CONSOLE_FONT is Lat15-VGA8.psf.gz (console-setup-linux), HERSHEY_FOLDER the folder that
// holds rowmant.jhf, rowmans.jhf and futural.jhf (hershey-fonts-data), OUTPUT_FOLDER
// platform/surface/fonts of the source tree.
#include <cstdio>
#include <string>

#include "accents.h"
#include "extra_glyphs.h"
#include "jhf_reader.h"
#include "psf_reader.h"
#include "table_writer.h"

namespace {

// One font to convert: the file read from the Hershey folder, the file written, and the symbol
// handed to the table writer. The bold flag affects the added accents only; the letters keep the
// strokes of the source.
struct StrokedSource {
  const char* file;
  const char* output;
  const char* symbol;
  bool bold;
};

constexpr StrokedSource StrokedSources[] = {
    {"rowmant.jhf", "font_triplex.cpp", "TriplexFontStrokes", true},
    {"rowmans.jhf", "font_small.cpp", "SmallFontStrokes", false},
    {"futural.jhf", "font_sansserif.cpp", "SansSerifFontStrokes", false},
};

// Drops the folders, so "fonts/a.gz" gives "a.gz"; a path without a slash comes back whole.
std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool MakeBitmapTable(const std::string& psfPath, const std::string& outDir) {
  BitmapSource source;
  if (!ReadPsfFont(psfPath, source)) return false;
  if (!source.missingBytes.empty()) {
    std::printf("%s has no glyph for these code page 437 bytes, drawn as '?':", FileName(psfPath).c_str());
    for (int byte : source.missingBytes) std::printf(" %02X", static_cast<unsigned>(byte));
    std::printf("\n");
  }
  // The reader leaves these bytes blank, and they are filled only after being reported. If '?' is
  // itself among them, they all stay blank.
  for (int byte : source.missingBytes) source.glyphs[static_cast<size_t>(byte)] = source.glyphs['?'];
  return WriteBitmapTable(outDir + "/font_default.cpp", FileName(psfPath), source.glyphs);
}

bool MakeStrokeTable(const StrokedSource& s, const std::string& hersheyDir, const std::string& outDir) {
  // Every glyph starts as absent, which the later steps test to find what the source supplied.
  StrokedFont font{};
  if (!ReadJhfFont(hersheyDir + "/" + s.file, font)) return false;
  // Measured once from 'H' and 'x', which the steps below leave alone; hyphen, accents and degree
  // sign are all placed by these marks.
  const FontLandmarks marks = MeasureLandmarks(font);
  ShortenHyphen(font, marks);
  ComposeAccentedLetters(font, marks, s.bold);
  AddDegreeAndNoBreakSpace(font, marks);
  FillMissingWithQuestionMark(font);
  return WriteStrokeTable(outDir + "/" + s.output, s.file, s.symbol, font, marks);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tav-fontgen CONSOLE_FONT HERSHEY_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string outDir = argv[3];
  bool ok = MakeBitmapTable(argv[1], outDir);
  // The call stands left of && so that a font is still attempted after an earlier one failed; a
  // single failure is enough to make the exit code 1.
  for (const StrokedSource& s : StrokedSources) ok = MakeStrokeTable(s, argv[2], outDir) && ok;
  return ok ? 0 : 1;
}
