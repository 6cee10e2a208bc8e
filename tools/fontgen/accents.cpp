#include "accents.h"

#include <algorithm>
#include <climits>

#include "platform/cp437.h"

namespace {

enum class Accent { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

struct Composition {
  char32_t codePoint;
  char base;
  Accent accent;
};

constexpr Composition Compositions[] = {
    {U'Ç', 'C', Accent::Cedilla},    {U'ü', 'u', Accent::Diaeresis}, {U'é', 'e', Accent::Acute},
    {U'â', 'a', Accent::Circumflex}, {U'ä', 'a', Accent::Diaeresis}, {U'à', 'a', Accent::Grave},
    {U'å', 'a', Accent::Ring},       {U'ç', 'c', Accent::Cedilla},   {U'ê', 'e', Accent::Circumflex},
    {U'ë', 'e', Accent::Diaeresis},  {U'è', 'e', Accent::Grave},     {U'ï', 'i', Accent::Diaeresis},
    {U'î', 'i', Accent::Circumflex}, {U'ì', 'i', Accent::Grave},     {U'Ä', 'A', Accent::Diaeresis},
    {U'Å', 'A', Accent::Ring},       {U'É', 'E', Accent::Acute},     {U'ô', 'o', Accent::Circumflex},
    {U'ö', 'o', Accent::Diaeresis},  {U'ò', 'o', Accent::Grave},     {U'û', 'u', Accent::Circumflex},
    {U'ù', 'u', Accent::Grave},      {U'ÿ', 'y', Accent::Diaeresis}, {U'Ö', 'O', Accent::Diaeresis},
    {U'Ü', 'U', Accent::Diaeresis},  {U'á', 'a', Accent::Acute},     {U'í', 'i', Accent::Acute},
    {U'ó', 'o', Accent::Acute},      {U'ú', 'u', Accent::Acute},     {U'ñ', 'n', Accent::Tilde},
    {U'Ñ', 'N', Accent::Tilde},
};

// Where an accent goes: its centre across and the rows of its box (top above bottom).
struct AccentBox {
  int centre;
  int top;
  int bottom;
};

// Heights in font units, the capitals being 21 high. Over small letters the accent sits
// on the capital line and rises a little above it, rather than resting on the x-height:
// at the small sizes used on screen this leaves a clear row between the letter and its
// accent, so that e, e acute and e grave stay distinct.
constexpr int SmallAccentDrop = 1;     // bottom of the accent below the capital line
constexpr int CapitalAccentGap = 3;    // between a capital and its accent
constexpr int AccentHeight = 4;

int GlyphTop(const StrokedGlyph& glyph) {
  int top = INT_MAX;
  for (const Stroke& s : glyph.strokes)
    for (FontPoint p : s) top = std::min(top, p.y);
  return top;
}

int GlyphBottom(const StrokedGlyph& glyph) {
  int bottom = INT_MIN;
  for (const Stroke& s : glyph.strokes)
    for (FontPoint p : s) bottom = std::max(bottom, p.y);
  return bottom;
}

// The dot of i would clash with its accent: strokes wholly above the x-height go.
StrokedGlyph Dotless(const StrokedGlyph& glyph, int xHeight) {
  StrokedGlyph out = glyph;
  std::erase_if(out.strokes, [xHeight](const Stroke& s) {
    return std::all_of(s.begin(), s.end(), [xHeight](FontPoint p) { return p.y < xHeight - 1; });
  });
  return out;
}

Stroke Dot(int x, int y) { return {{x, y - 1}, {x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}}; }

std::vector<Stroke> AccentStrokes(Accent accent, AccentBox box, int baseline) {
  const int c = box.centre;
  const int t = box.top;
  const int b = box.bottom;
  const int m = (t + b) / 2;
  switch (accent) {
    case Accent::Acute: return {{{c - 2, b}, {c + 2, t}}};
    case Accent::Grave: return {{{c + 2, b}, {c - 2, t}}};
    case Accent::Circumflex: return {{{c - 4, b}, {c, t}, {c + 4, b}}};
    case Accent::Diaeresis: return {Dot(c - 4, b - 1), Dot(c + 4, b - 1)};
    case Accent::Ring:
      return {{{c - 1, m - 2}, {c + 1, m - 2}, {c + 2, m - 1}, {c + 2, m + 1}, {c + 1, m + 2},
               {c - 1, m + 2}, {c - 2, m + 1}, {c - 2, m - 1}, {c - 1, m - 2}}};
    case Accent::Tilde: return {{{c - 4, m + 1}, {c - 2, m - 1}, {c + 2, m + 1}, {c + 4, m - 1}}};
    case Accent::Cedilla:
      return {{{c, baseline}, {c, baseline + 2}, {c + 2, baseline + 3}, {c + 2, baseline + 4},
               {c + 1, baseline + 5}, {c - 2, baseline + 5}}};
  }
  return {};
}

AccentBox BoxFor(const StrokedGlyph& base, bool capital, const FontLandmarks& marks) {
  const int bottom = capital ? marks.capTop - CapitalAccentGap : marks.capTop + SmallAccentDrop;
  return AccentBox{InkCentre(base), bottom - AccentHeight, bottom};
}

StrokedGlyph Compose(const StrokedGlyph& base, char letter, Accent accent, const FontLandmarks& marks, bool bold) {
  StrokedGlyph out = letter == 'i' ? Dotless(base, marks.xHeight) : base;
  const bool capital = letter >= 'A' && letter <= 'Z';
  for (Stroke s : AccentStrokes(accent, BoxFor(base, capital, marks), marks.baseline)) {
    out.strokes.push_back(s);
    if (!bold) continue;
    for (FontPoint& p : s) p.x += 1;
    out.strokes.push_back(s);
  }
  return out;
}

}  // namespace

int InkCentre(const StrokedGlyph& glyph) {
  int low = INT_MAX;
  int high = INT_MIN;
  for (const Stroke& s : glyph.strokes) {
    for (FontPoint p : s) {
      low = std::min(low, p.x);
      high = std::max(high, p.x);
    }
  }
  if (low > high) return (glyph.left + glyph.right) / 2;
  return (low + high) / 2;
}

FontLandmarks MeasureLandmarks(const StrokedFont& font) {
  const StrokedGlyph& capital = font[static_cast<size_t>('H')];
  const StrokedGlyph& small = font[static_cast<size_t>('x')];
  return FontLandmarks{GlyphTop(capital), GlyphBottom(capital), GlyphTop(small)};
}

void ComposeAccentedLetters(StrokedFont& font, const FontLandmarks& marks, bool bold) {
  for (const Composition& c : Compositions) {
    const int byte = Cp437FromCodePoint(c.codePoint);
    const StrokedGlyph& base = font[static_cast<size_t>(static_cast<unsigned char>(c.base))];
    if (byte < 0x80 || !base.present) continue;
    font[static_cast<size_t>(byte)] = Compose(base, c.base, c.accent, marks, bold);
  }
}
