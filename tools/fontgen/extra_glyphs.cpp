/*
 * Edits a stroked font in place by code page byte, relying on its ASCII glyphs being loaded
 * already. The '?' filling belongs last, because afterwards a gap can no longer be told from a
 * real glyph.
 */
#include "extra_glyphs.h"

#include "platform/cp437.h"

namespace {

StrokedGlyph& At(StrokedFont& font, int byte) { return font[static_cast<size_t>(byte)]; }

}  // namespace

void ShortenHyphen(StrokedFont& font, const FontLandmarks& marks) {
  StrokedGlyph& hyphen = At(font, '-');
  if (!hyphen.present) return;
  const int y = (marks.xHeight + marks.baseline) / 2;
  hyphen.left = -7;
  hyphen.right = 7;
  hyphen.strokes = {{{-4, y}, {4, y}}};
}

void AddDegreeAndNoBreakSpace(StrokedFont& font, const FontLandmarks& marks) {
  // Centre of the ring, whose radius of 3 puts its top exactly on the capital line.
  const int c = marks.capTop + 3;
  StrokedGlyph degree;
  degree.present = true;
  degree.left = -6;
  degree.right = 6;
  degree.strokes = {{{-1, c - 3}, {1, c - 3}, {3, c - 1}, {3, c + 1}, {1, c + 3},
                     {-1, c + 3}, {-3, c + 1}, {-3, c - 1}, {-1, c - 3}}};
  At(font, Cp437FromCodePoint(U'°')) = degree;
  At(font, Cp437FromCodePoint(U'\u00A0')) = At(font, ' ');
}

void FillMissingWithQuestionMark(StrokedFont& font) {
  // If '?' itself is absent, the copy is absent too and the gaps remain.
  const StrokedGlyph question = At(font, '?');
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (!At(font, byte).present) At(font, byte) = question;
  }
}
