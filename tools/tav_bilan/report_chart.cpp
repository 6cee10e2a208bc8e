/*
 * Draws a pupil's runs as two inline SVG strings that share one fixed frame of 360 by 150 units.
 * ScoreChart and LevelChart each start from Open, add the grid from Scale, then their marks and
 * caption, and close the element themselves. Heights are whole numbers taken upward from the
 * plot's base, since y grows downward in SVG. The class names get their colours from the style
 * sheet in report_html.cpp.
 */
#include "tools/tav_bilan/report_chart.h"

#include <algorithm>

namespace {

constexpr int ChartWidth = 360;
constexpr int ChartHeight = 150;
constexpr int Left = 34;
constexpr int Right = 10;
constexpr int Top = 12;
constexpr int Bottom = 24;
// 150 - 12 - 24 = 114 units, so the plot's base lies at y = 126 and its top at y = 12.
constexpr int PlotHeight = ChartHeight - Top - Bottom;

std::string N(int v) { return std::to_string(v); }

std::string Open(const std::string& label) {
  return "<svg class=\"graphe\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(ChartWidth) + "\" height=\"" +
         N(ChartHeight) + "\" viewBox=\"0 0 " + N(ChartWidth) + " " + N(ChartHeight) + "\" role=\"img\" aria-label=\"" +
         HtmlEscaped(label) + "\">";
}

std::string Text(int x, int y, const std::string& text, const char* anchor) {
  return "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" text-anchor=\"" + anchor + "\">" + HtmlEscaped(text) + "</text>";
}

// The vertical scale from 0 to top, with lines at each step.
std::string Scale(int top, int step) {
  std::string svg;
  for (int v = 0; v <= top; v += step) {
    // With top 100, the line for 25 is at 126 - 28 = 98. top must not be 0, and a step of 0 would
    // never end the loop.
    const int y = Top + PlotHeight - v * PlotHeight / top;
    svg += "<line class=\"grille\" x1=\"" + N(Left) + "\" y1=\"" + N(y) + "\" x2=\"" + N(ChartWidth - Right) +
           "\" y2=\"" + N(y) + "\"/>" + Text(Left - 4, y + 4, N(v), "end");
  }
  return svg;
}

// A score has to be within 0 to 100 to stay inside the plot: 75 gives 126 - 85 = 41.
int ScoreY(int score) { return Top + PlotHeight - score * PlotHeight / 100; }

std::string RunX(size_t i, size_t count) {
  // Ten units stay free at each side, so the runs spread from x = 44 to x = 340. A lone run goes
  // to the middle, 192, which also avoids a division by count - 1 = 0.
  const int span = ChartWidth - Left - Right - 20;
  return N(Left + 10 + (count <= 1 ? span / 2 : static_cast<int>(i) * span / static_cast<int>(count - 1)));
}

// A step of 10 ^ k, 2 or 5 times it, that gives four or five lines up to the top.
int NiceStep(int top) {
  // Takes the first of 1, 2, 5, 10, 20... whose five steps reach top: for 23, steps of 2 reach
  // only 10, steps of 5 reach 25.
  for (long unit = 1;; unit *= 10)
    for (int m : {1, 2, 5})
      if (m * unit * 5 >= top) return static_cast<int>(m * unit);
}

}  // namespace

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string ScoreChart(const std::vector<const ReportRow*>& runs) {
  // The dots are gathered apart and added after the curve, because SVG paints later elements over
  // earlier ones.
  std::string svg = Open("Score de chaque passage") + Scale(100, 25), line, dots;
  for (size_t i = 0; i < runs.size(); ++i) {
    const ReportRow& r = *runs[i];
    const std::string x = RunX(i, runs.size()), when = DateText(r.date) + " " + TimeText(r.date);
    // A run cut short keeps its place along the axis but gives the curve no point, so the curve
    // goes straight from the complete run before it to the one after.
    if (!r.complete) {
      dots += "<text class=\"coupe\" x=\"" + x + "\" y=\"" + N(Top + PlotHeight - 4) + "\" text-anchor=\"middle\">?<title>" +
              HtmlEscaped(when) + (NoLevel(r) ? " : aucun niveau" : " : passage incomplet") + "</title></text>";
      continue;
    }
    const std::string y = N(ScoreY(r.score));
    line += (line.empty() ? "" : " ") + x + "," + y;
    dots += "<circle class=\"point\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"3.5\"><title>" + HtmlEscaped(when) +
            " : score " + N(r.score) + "</title></circle>";
  }
  if (!line.empty()) svg += "<polyline class=\"courbe\" points=\"" + line + "\"/>";
  svg += dots + Text(ChartWidth / 2, ChartHeight - 6, "score de chaque passage, dans l'ordre des dates", "middle");
  return svg + "</svg>";
}

std::string LevelChart(const std::vector<const ReportRow*>& runs) {
  // most starts at 1, so that with no placement at all the scale still has a top to divide by.
  long long right[ReportLevels] = {}, wrong[ReportLevels] = {}, most = 1;
  for (const ReportRow* r : runs)
    for (int k = 0; k < ReportLevels; ++k) {
      right[k] += r->level[k].right;
      wrong[k] += r->level[k].wrong;
      most = std::max({most, right[k], wrong[k]});
    }
  const int step = NiceStep(static_cast<int>(std::min(most, 1LL << 30)));
  // Rounded up to a whole number of steps, so that the highest grid line is at or above the
  // tallest bar: 23 with step 5 gives 25.
  const int top = static_cast<int>((std::min(most, 1LL << 30) + step - 1) / step * step);
  std::string svg = Open("Bons et mauvais placements par niveau") + Scale(top, step);
  const int slot = (ChartWidth - Left - Right) / ReportLevels, bar = slot / 3;
  for (int k = 0; k < ReportLevels; ++k) {
    // A slot is a sixth of margin, two bars of a third each, and a sixth of margin.
    const int x = Left + k * slot + slot / 6;
    // 23 on a scale of 25 gives 23 * 114 / 25 = 104 units. The bar stops at top, while its title
    // tells the full count.
    const int hr = static_cast<int>(std::min<long long>(right[k], top) * PlotHeight / top);
    const int hw = static_cast<int>(std::min<long long>(wrong[k], top) * PlotHeight / top);
    svg += "<rect class=\"bon\" x=\"" + N(x) + "\" y=\"" + N(Top + PlotHeight - hr) + "\" width=\"" + N(bar) +
           "\" height=\"" + N(hr) + "\"><title>Niveau " + N(k + 1) + " : " + std::to_string(right[k]) + " bons</title></rect>";
    svg += "<rect class=\"mauvais\" x=\"" + N(x + bar) + "\" y=\"" + N(Top + PlotHeight - hw) + "\" width=\"" + N(bar) +
           "\" height=\"" + N(hw) + "\"><title>Niveau " + N(k + 1) + " : " + std::to_string(wrong[k]) + " mauvais</title></rect>";
    svg += Text(x + bar, ChartHeight - 6, "Niveau " + N(k + 1), "middle");
  }
  return svg + Text(ChartWidth - Right, Top - 3, "bons en vert, mauvais en rouge", "end") + "</svg>";
}
