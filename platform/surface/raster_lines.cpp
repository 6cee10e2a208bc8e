// Straight lines: the stepping of one line cut to the clip box, its pens, and the line
// operations built on it.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/surface/raster.h"

namespace {

// A line seen along its major axis: pixel i lies at major m0 + sm * i and minor
// n0 + sn * f(i), f(i) = floor((2 i dn + dm) / (2 dm)), the nearest minor step with halves
// rounded up. Writing the line this way lets a clipped line start at any step exactly.
struct Walk {
  bool xMajor;
  int64_t m0;
  int64_t n0;
  int sm;
  int sn;
  int64_t dm;
  int64_t dn;
};

struct StepRange {
  WideInt first;
  WideInt last;
};

Walk MakeWalk(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t adx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const int64_t ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  if (adx >= ady) return Walk{true, x1, y1, sx, sy, adx, ady};
  return Walk{false, y1, x1, sy, sx, ady, adx};
}

WideInt CeilDiv(WideInt a, WideInt b) {  // b > 0
  const WideInt q = a / b;
  return (a > 0 && q * b != a) ? q + 1 : q;
}

// Steps whose major coordinate lies in [lo, hi].
StepRange MajorSteps(const Walk& w, int64_t lo, int64_t hi) {
  if (w.sm > 0) return StepRange{WideInt(lo) - w.m0, WideInt(hi) - w.m0};
  return StepRange{WideInt(w.m0) - hi, WideInt(w.m0) - lo};
}

// Steps whose minor coordinate lies in [lo, hi]: f is monotonic, so they form one range.
StepRange MinorSteps(const Walk& w, int64_t lo, int64_t hi) {
  const WideInt kLo = w.sn > 0 ? WideInt(lo) - w.n0 : WideInt(w.n0) - hi;
  const WideInt kHi = w.sn > 0 ? WideInt(hi) - w.n0 : WideInt(w.n0) - lo;
  if (w.dn == 0) return (kLo <= 0 && kHi >= 0) ? StepRange{0, w.dm} : StepRange{1, 0};
  const WideInt den = WideInt(2) * w.dn;
  return StepRange{CeilDiv(WideInt(w.dm) * (2 * kLo - 1), den), CeilDiv(WideInt(w.dm) * (2 * kHi + 1), den) - 1};
}

StepRange VisibleSteps(const ClipBox& clip, const Walk& w, int margin) {
  const int64_t xLo = int64_t{clip.x1} - margin, xHi = int64_t{clip.x2} + margin;
  const int64_t yLo = int64_t{clip.y1} - margin, yHi = int64_t{clip.y2} + margin;
  const StepRange major = w.xMajor ? MajorSteps(w, xLo, xHi) : MajorSteps(w, yLo, yHi);
  const StepRange minor = w.xMajor ? MinorSteps(w, yLo, yHi) : MinorSteps(w, xLo, xHi);
  StepRange r{0, w.dm};
  if (major.first > r.first) r.first = major.first;
  if (minor.first > r.first) r.first = minor.first;
  if (major.last < r.last) r.last = major.last;
  if (minor.last < r.last) r.last = minor.last;
  return r;
}

void StampSquare(const ClipBox& clip, uint8_t colour, int64_t x, int64_t y) {
  for (int64_t dy = -1; dy <= 1; ++dy) {
    for (int64_t dx = -1; dx <= 1; ++dx) PlotRaw(clip, x + dx, y + dy, colour);
  }
}

void StampLinePixel(const ClipBox& clip, const LinePen& pen, const Walk& w, int64_t i, int64_t x, int64_t y) {
  if (!pen.thick) {
    PixelRow(y)[x] = pen.colour;  // the visible steps of a thin line are inside the clip box
  } else if (i == 0 || i == w.dm) {
    StampSquare(clip, pen.colour, x, y);
  } else if (w.xMajor) {
    for (int64_t d = -1; d <= 1; ++d) PlotRaw(clip, x, y + d, pen.colour);
  } else {
    for (int64_t d = -1; d <= 1; ++d) PlotRaw(clip, x + d, y, pen.colour);
  }
}

// Where the stepping stands at step i: f(i) and the remainder of its division.
struct StepState {
  int64_t f;
  int64_t rem;
};

StepState StateAt(const Walk& w, int64_t i) {
  if (i == 0) return StepState{0, w.dm};
  const WideInt num = WideInt(2) * i * w.dn + w.dm;
  const WideInt den = WideInt(2) * w.dm;
  return StepState{static_cast<int64_t>(num / den), static_cast<int64_t>(num % den)};
}

void WalkSteps(const ClipBox& clip, const LinePen& pen, const Walk& w, int64_t first, int64_t last) {
  StepState s = StateAt(w, first);
  const int64_t den = 2 * w.dm;
  int64_t phase = first % pen.period;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t m = w.m0 + w.sm * i;
    const int64_t n = w.n0 + w.sn * s.f;
    if (((pen.mask >> phase) & 1U) != 0) StampLinePixel(clip, pen, w, i, w.xMajor ? m : n, w.xMajor ? n : m);
    if (++phase == pen.period) phase = 0;
    s.rem += 2 * w.dn;
    if (s.rem >= den) {
      s.rem -= den;
      ++s.f;
    }
  }
}

// The common cases, walked as offsets into the framebuffer: a thin line whose visible steps
// are inside the clip box, or a thick one whose stamps all are (across: the offset of a
// stamp's side pixels, 0 when thin).
void WalkSolid(const LinePen& pen, const Walk& w, int64_t first, int64_t last, int64_t across) {
  StepState s = StateAt(w, first);
  const int64_t den = 2 * w.dm, stride = Graph.width;
  const int64_t m = w.m0 + w.sm * first, n = w.n0 + w.sn * s.f;
  int64_t at = w.xMajor ? n * stride + m : m * stride + n;
  const int64_t majorStep = w.xMajor ? w.sm : w.sm * stride;
  const int64_t minorStep = w.xMajor ? w.sn * stride : w.sn;
  uint8_t* pixels = Graph.pixels.data();
  for (int64_t i = first; i <= last; ++i) {
    pixels[at] = pen.colour;
    if (across != 0) pixels[at - across] = pixels[at + across] = pen.colour;
    at += majorStep;
    s.rem += 2 * w.dn;
    if (s.rem >= den) {
      s.rem -= den;
      at += minorStep;
    }
  }
}

bool StampsInside(const ClipBox& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const ClipBox inner{clip.x1 + 1, clip.y1 + 1, clip.x2 - 1, clip.y2 - 1};
  return InClip(inner, x1, y1) && InClip(inner, x2, y2);
}

bool IsSolid(const LinePen& pen) { return pen.period == 1 && (pen.mask & 1U) != 0; }

// The steps first..last of a line that has more than one pixel, by the fastest walk that
// gives the same pixels.
void WalkVisible(const ClipBox& clip, const LinePen& pen, const Walk& w, int64_t first, int64_t last) {
  const int64_t x1 = w.xMajor ? w.m0 : w.n0, y1 = w.xMajor ? w.n0 : w.m0;
  const int64_t x2 = w.xMajor ? w.m0 + w.sm * w.dm : w.n0 + w.sn * w.dn;
  const int64_t y2 = w.xMajor ? w.n0 + w.sn * w.dn : w.m0 + w.sm * w.dm;
  if (IsSolid(pen) && !pen.thick && w.dn == 0 && w.xMajor) {
    const int64_t a = w.m0 + w.sm * first, b = w.m0 + w.sm * last;
    FillSpanRaw(clip, y1, std::min(a, b), std::max(a, b), pen.colour);
  } else if (IsSolid(pen) && !pen.thick) {
    WalkSolid(pen, w, first, last, 0);
  } else if (IsSolid(pen) && StampsInside(clip, x1, y1, x2, y2)) {
    WalkSolid(pen, w, first, last, w.xMajor ? Graph.width : 1);
    StampSquare(clip, pen.colour, x1, y1);
    StampSquare(clip, pen.colour, x2, y2);
  } else {
    WalkSteps(clip, pen, w, first, last);
  }
}

const LinePen StylePens[] = {
    {0x1U, 1, false, 0},    // SolidLn
    {0x1U, 3, false, 0},    // DottedLn: one on, two off
    {0x27FU, 12, false, 0}, // CenterLn: a dash of seven, a gap, a dot, a gap
    {0x1FU, 8, false, 0},   // DashedLn: five on, three off
};

uint32_t ReversedPattern(unsigned pattern) {  // the user pattern's high bit comes first
  uint32_t mask = 0;
  for (int bit = 0; bit < 16; ++bit) {
    if ((pattern >> (15 - bit)) & 1U) mask |= 1U << bit;
  }
  return mask;
}

}  // namespace

void RasterLine(const ClipBox& clip, const LinePen& pen, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (ClipEmpty(clip)) return;
  const Walk w = MakeWalk(x1, y1, x2, y2);
  if (w.dm == 0) {
    if (PenOn(pen, 0) && pen.thick) StampSquare(clip, pen.colour, x1, y1);
    if (PenOn(pen, 0) && !pen.thick) PlotRaw(clip, x1, y1, pen.colour);
    return;
  }
  const bool inside = InClip(clip, x1, y1) && InClip(clip, x2, y2);
  const StepRange r = inside ? StepRange{0, w.dm} : VisibleSteps(clip, w, pen.thick ? 1 : 0);
  if (r.first > r.last) return;
  WalkVisible(clip, pen, w, static_cast<int64_t>(r.first), static_cast<int64_t>(r.last));
}

LinePen SolidPen(uint8_t colour, bool thick) { return LinePen{0x1U, 1, thick, static_cast<uint8_t>(colour & 15)}; }

LinePen CurrentPen() {
  LinePen pen = StylePens[0];
  if (Graph.lineStyle >= SolidLn && Graph.lineStyle <= DashedLn) pen = StylePens[Graph.lineStyle];
  if (Graph.lineStyle == UserBitLn) pen = LinePen{ReversedPattern(Graph.linePattern), 16, false, 0};
  pen.thick = Graph.thickness > NormWidth;
  pen.colour = static_cast<uint8_t>(Graph.colour & 15);
  return pen;
}

void Line(int x1, int y1, int x2, int y2) {
  const ClipBox clip = DrawingClip();
  if (ClipEmpty(clip)) return;
  RasterLine(clip, CurrentPen(), AbsoluteX(x1), AbsoluteY(y1), AbsoluteX(x2), AbsoluteY(y2));
  SurfaceChanged();
}

void Rectangle(int x1, int y1, int x2, int y2) {
  const ClipBox clip = DrawingClip();
  if (ClipEmpty(clip)) return;
  const LinePen pen = CurrentPen();
  const int64_t l = AbsoluteX(x1), t = AbsoluteY(y1), r = AbsoluteX(x2), b = AbsoluteY(y2);
  RasterLine(clip, pen, l, t, r, t);
  RasterLine(clip, pen, r, t, r, b);
  RasterLine(clip, pen, r, b, l, b);
  RasterLine(clip, pen, l, b, l, t);
  SurfaceChanged();
}
