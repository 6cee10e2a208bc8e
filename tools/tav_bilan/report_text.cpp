#include "tools/tav_bilan/report_text.h"

#include <algorithm>

namespace {

using Cells = std::vector<std::string>;

// Characters as the terminal shows them: UTF-8 continuation bytes take no room.
size_t Width(const std::string& text) {
  size_t width = 0;
  for (const char ch : text) width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return width;
}

std::string CountsCell(const LogCounts& c) {
  return std::to_string(c.right) + "/" + std::to_string(c.wrong) + "/" + std::to_string(c.points) + "/" +
         std::to_string(c.minutes) + "/" + std::to_string(c.objects);
}

// Only the levels some run worked on get a column.
std::vector<int> LevelsShown(const ReportTable& rows) {
  std::vector<int> shown;
  for (int k = 0; k < ReportLevels; ++k)
    for (const ReportRow& row : rows)
      if (row.worked[k]) {
        shown.push_back(k);
        break;
      }
  return shown;
}

// The mode gets a column only when some run was played in the guided mode: a class that
// never played it keeps the table it always had.
bool AnyGuided(const ReportTable& rows) {
  for (const ReportRow& row : rows)
    if (row.guided) return true;
  return false;
}

Cells TitleCells(const std::vector<int>& levels, bool modes) {
  Cells cells = {"Élève", "Date", "Heure"};
  for (int k : levels) cells.push_back("Niveau " + std::to_string(k + 1));
  for (const char* title : {"Total", "Score", "Appréciation"}) cells.push_back(title);
  if (modes) cells.push_back("Mode");
  return cells;
}

Cells RowCells(const ReportRow& row, const std::vector<int>& levels, bool modes) {
  Cells cells = {row.name, DateText(row.date), TimeText(row.date)};
  for (int k : levels) cells.push_back(row.worked[k] ? CountsCell(row.level[k]) : "");
  cells.push_back(row.complete ? CountsCell(row.total) : "");
  cells.push_back(row.complete ? std::to_string(row.score) : "");
  cells.push_back(row.complete ? RowEvaluation(row) : NoLevel(row) ? "aucun niveau" : "passage incomplet");
  if (modes) cells.push_back(ModeText(row));
  return cells;
}

std::string Line(const Cells& cells, const std::vector<size_t>& widths, size_t scoreColumn) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    // widths[i] must be at least the cell's own width, or this unsigned subtraction would wrap
    // round.
    const std::string pad(widths[i] - Width(cells[i]), ' ');
    if (i > 0) line += "  ";
    // The score is set to the right and the rest to the left; the last column gets no padding, so
    // lines do not end in blanks.
    line += i == scoreColumn ? pad + cells[i] : cells[i] + (i + 1 < cells.size() ? pad : "");
  }
  return line + "\n";
}

}  // namespace

// The widths first, from every row's cells, then the lines: the table is never held whole.
void WriteReportText(const ReportTable& rows, ReportOut& out) {
  if (rows.empty()) return Put(out, "Aucun passage dans les fichiers lus.\n"), FlushReport(out);
  const std::vector<int> levels = LevelsShown(rows);
  const bool modes = AnyGuided(rows);
  const Cells titles = TitleCells(levels, modes);
  std::vector<size_t> widths(titles.size(), 0);
  const auto widen = [&widths](const Cells& cells) {
    for (size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], Width(cells[i]));
  };
  widen(titles);
  for (const ReportRow& row : rows) widen(RowCells(row, levels, modes));
  const size_t scoreColumn = titles.size() - (modes ? 3 : 2);
  Put(out, "Par niveau et au total : bons/mauvais/points/minutes/objets.\n\n");
  Put(out, Line(titles, widths, scoreColumn));
  for (const ReportRow& row : rows) Put(out, Line(RowCells(row, levels, modes), widths, scoreColumn));
  FlushReport(out);
}

std::string ReportText(const ReportTable& rows) {
  ReportOut out;
  WriteReportText(rows, out);
  return out.text;
}

std::string ProblemsText(const std::vector<LogProblem>& problems) {
  std::string text;
  for (const LogProblem& p : problems) text += ProblemText(p) + "\n";
  return text;
}
