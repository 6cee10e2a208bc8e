#include <algorithm>
#include <climits>

#include "platform/surface/fonts/font_data.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "platform/surface/text_raster.h"

namespace {

// Screen pixels per font unit (per glyph pixel for the bitmap font): num / den.
struct Ratio {
  int64_t num;
  int64_t den;
};

struct TextScale {
  Ratio x;
  Ratio y;
};

constexpr int FontCount = 4;
constexpr int StrokedNormalSize = 4;
constexpr int BitmapCell = 8;

// Each font at its normal size: size 1 of the bitmap font, size 4 of a stroked one. The
// small font is a little narrower than it is tall so that the longest lines written in
// it (the score box notes, the hint line, the dialog lines) fit their boxes; its capitals
// stand 7 pixels high.
constexpr TextScale NormalScale[FontCount] = {
    {{1, 1}, {1, 1}},   // DefaultFont
    {{4, 5}, {4, 5}},   // TriplexFont
    {{5, 16}, {1, 3}},  // SmallFont
    {{1, 1}, {1, 1}},   // SansSerifFont
};

// The text box of the small font reaches this many font units above its capitals, so
// that its accents stay inside the box: the screens write small-font lines right at the
// top edge of their panels, and the box drawer centres small-font captions 2 pixels
// higher than the box's own middle. Two pixels at size 4.
constexpr int CapMargin[FontCount] = {0, 0, 6, 0};

// Results are cut to this, well beyond any screen and far from overflow.
constexpr int64_t Far = int64_t{1} << 40;

int64_t Saturate(int64_t v) { return std::clamp(v, -Far, Far); }

// v * r rounded to the nearest integer, halves away from zero.
int64_t ScaleRound(int64_t v, Ratio r) {
  int64_t p = 0;
  if (__builtin_mul_overflow(v, r.num, &p)) return v < 0 ? -Far : Far;
  int64_t q = p / r.den;
  const int64_t rest = p % r.den;
  if (2 * (rest < 0 ? -rest : rest) >= r.den) q += p < 0 ? -1 : 1;
  return Saturate(q);
}

// v * r rounded down.
int64_t ScaleFloor(int64_t v, Ratio r) {
  int64_t p = 0;
  if (__builtin_mul_overflow(v, r.num, &p)) return v < 0 ? -Far : Far;
  int64_t q = p / r.den;
  if (p % r.den != 0 && p < 0) --q;
  return Saturate(q);
}

int CurrentFont() { return Graph.font >= 0 && Graph.font < FontCount ? Graph.font : DefaultFont; }

const StrokeFont* StrokesOf(int font) {
  switch (font) {
    case TriplexFont: return &TriplexFontStrokes;
    case SmallFont: return &SmallFontStrokes;
    case SansSerifFont: return &SansSerifFontStrokes;
    default: return nullptr;
  }
}

TextScale CurrentScale() {
  const int font = CurrentFont();
  const TextScale n = NormalScale[font];
  if (Graph.userSize) {
    return {{n.x.num * Graph.userMultX, n.x.den * Graph.userDivX},
            {n.y.num * Graph.userMultY, n.y.den * Graph.userDivY}};
  }
  const int64_t size = std::max(Graph.charSize, 1);
  const int64_t normal = font == DefaultFont ? 1 : StrokedNormalSize;
  return {{n.x.num * size, n.x.den * normal}, {n.y.num * size, n.y.den * normal}};
}

const StrokeGlyph& GlyphOf(const StrokeFont& font, char c) { return font.glyphs[static_cast<unsigned char>(c)]; }

int64_t StrokedUnits(const StrokeFont& font, const std::string& text) {
  int64_t units = 0;
  for (char c : text) units += GlyphOf(font, c).right - GlyphOf(font, c).left;
  return units;
}

int64_t WidthPixels(const std::string& text) {
  const StrokeFont* strokes = StrokesOf(CurrentFont());
  const TextScale s = CurrentScale();
  if (strokes == nullptr) return ScaleFloor(static_cast<int64_t>(text.size()) * BitmapCell, s.x);
  return ScaleRound(StrokedUnits(*strokes, text), s.x);
}

int64_t HeightPixels() {
  const StrokeFont* strokes = StrokesOf(CurrentFont());
  const TextScale s = CurrentScale();
  if (strokes == nullptr) return ScaleFloor(BitmapCell, s.y);
  return ScaleRound(strokes->baseline - strokes->capTop + CapMargin[CurrentFont()], s.y);
}

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Top-left corner of the text box in framebuffer pixels, from the justification.
struct TextBox {
  int64_t left;
  int64_t top;
};

TextBox PlaceText(int x, int y, const std::string& text) {
  const int64_t width = WidthPixels(text);
  const int64_t height = HeightPixels();
  TextBox box{int64_t{Graph.view.x1} + x, int64_t{Graph.view.y1} + y};
  if (Graph.horiz == CenterText) box.left -= width / 2;
  if (Graph.horiz == RightText) box.left -= width;
  if (Graph.vert == CenterText) box.top -= height / 2;
  // The bottom row of the box goes on y: the baseline of a stroked font, which lies
  // `height` rows below the capital line, or the last row of the bitmap cell.
  if (Graph.vert == BottomText) box.top -= StrokesOf(CurrentFont()) != nullptr ? height : height - 1;
  return box;
}

// Glyph pixel (column, row) of character k covers the screen pixels between the scaled
// positions of its edges, so scaled cells join without gaps or overlaps.
void DrawBitmapText(TextBox box, const std::string& text, const TextArea& area) {
  const TextScale s = CurrentScale();
  for (size_t k = 0; k < text.size(); ++k) {
    const int64_t cellX = static_cast<int64_t>(k) * BitmapCell;
    if (box.left + ScaleFloor(cellX, s.x) > area.x2) return;
    if (box.left + ScaleFloor(cellX + BitmapCell, s.x) < area.x1) continue;
    const uint8_t* rows = DefaultFontBitmap[static_cast<unsigned char>(text[k])];
    for (int64_t row = 0; row < BitmapCell; ++row) {
      const int64_t y1 = box.top + ScaleFloor(row, s.y);
      const int64_t y2 = box.top + ScaleFloor(row + 1, s.y);
      for (int64_t col = 0; col < BitmapCell; ++col) {
        if ((rows[row] & (0x80 >> col)) == 0) continue;
        FillTextBlock(box.left + ScaleFloor(cellX + col, s.x), y1, box.left + ScaleFloor(cellX + col + 1, s.x), y2,
                      Graph.colour, area);
      }
    }
  }
}

void DrawStrokedGlyph(const StrokeFont& font, const StrokeGlyph& g, int64_t originX, int64_t top, const TextArea& area) {
  const TextScale s = CurrentScale();
  bool penDown = false;
  int64_t lastX = 0;
  int64_t lastY = 0;
  for (size_t i = g.first; i < size_t{g.first} + g.count; ++i) {
    const int8_t vx = font.points[2 * i];
    const int8_t vy = font.points[2 * i + 1];
    if (vx == PenUp) {
      penDown = false;
      continue;
    }
    const int64_t x = originX + ScaleRound(vx - g.left, s.x);
    const int64_t y = top + ScaleRound(vy - font.capTop + CapMargin[CurrentFont()], s.y);
    DrawTextLine(penDown ? lastX : x, penDown ? lastY : y, x, y, Graph.colour, area);
    penDown = true;
    lastX = x;
    lastY = y;
  }
}

void DrawStrokedText(const StrokeFont& font, TextBox box, const std::string& text, const TextArea& area) {
  const TextScale s = CurrentScale();
  // Ink may reach a little left of a glyph's bearing; past this margin nothing more shows.
  const int64_t margin = ScaleRound(32, s.x);
  int64_t pen = 0;
  for (char c : text) {
    const StrokeGlyph& g = GlyphOf(font, c);
    const int64_t originX = box.left + ScaleRound(pen, s.x);
    if (originX - margin > area.x2) return;
    DrawStrokedGlyph(font, g, originX, box.top, area);
    pen += g.right - g.left;
  }
}

}  // namespace

void SetTextStyle(int font, int direction, int charSize) {
  Graph.font = font >= 0 && font < FontCount ? font : DefaultFont;
  Graph.direction = direction == VertDir ? VertDir : HorizDir;
  if (charSize == 0) {
    Graph.userSize = true;
    Graph.charSize = 0;
    return;
  }
  Graph.userSize = false;
  Graph.charSize = std::max(charSize, 1);
}

void SetUserCharSize(int multX, int divX, int multY, int divY) {
  if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) return;
  Graph.userSize = true;
  Graph.charSize = 0;
  Graph.userMultX = multX;
  Graph.userDivX = divX;
  Graph.userMultY = multY;
  Graph.userDivY = divY;
}

void SetTextJustify(int horiz, int vert) {
  Graph.horiz = horiz >= LeftText && horiz <= RightText ? horiz : LeftText;
  Graph.vert = vert >= BottomText && vert <= TopText ? vert : TopText;
}

void GetTextSettings(TextSettingsType& settings) {
  settings = TextSettingsType{CurrentFont(), Graph.direction, Graph.userSize ? 0 : Graph.charSize, Graph.horiz,
                              Graph.vert};
}

void OutTextXY(int x, int y, const std::string& text) {
  if (!Graph.open || text.empty()) return;
  const TextBox box = PlaceText(x, y, text);
  const TextArea area = CurrentTextArea();
  const StrokeFont* strokes = StrokesOf(CurrentFont());
  if (strokes == nullptr) DrawBitmapText(box, text, area);
  else DrawStrokedText(*strokes, box, text, area);
}

void OutText(const std::string& text) {
  OutTextXY(Graph.curX, Graph.curY, text);
  if (Graph.horiz == LeftText) Graph.curX = ClampToInt(int64_t{Graph.curX} + WidthPixels(text));
}

int TextWidth(const std::string& text) { return ClampToInt(WidthPixels(text)); }

int TextHeight([[maybe_unused]] const std::string& text) { return ClampToInt(HeightPixels()); }
