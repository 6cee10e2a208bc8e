#include "tools/tav_bilan/report_csv.h"

namespace {

const char* const CountTitles[5] = {"bons", "mauvais", "points", "minutes", "objets"};

// A text cell quoted when it holds a separator, a quote or a line end. One that begins
// like a formula is led by an apostrophe, which the spreadsheet reads as "text", so that
// a file name cannot make it compute.
std::string TextCell(const std::string& text) {
  std::string cell = text;
  if (!cell.empty() && std::string("=+-@\t\r").find(cell[0]) != std::string::npos) cell.insert(0, "'");
  if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char ch : cell) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

void AddCounts(std::string& line, const LogCounts& c, bool shown) {
  const int values[5] = {c.right, c.wrong, c.points, c.minutes, c.objects};
  for (const int v : values) line += ";" + (shown ? std::to_string(v) : std::string());
}

std::string TitleLine() {
  std::string line = "Élève;Date;Heure";
  for (int k = 1; k <= ReportLevels; ++k)
    for (const char* t : CountTitles) line += ";Niveau " + std::to_string(k) + " " + t;
  for (const char* t : CountTitles) line += std::string(";Total ") + t;
  // The mode comes last: the columns of sheets made from older tables stay where they were.
  return line + ";Score;Appréciation;Passage;Source;Mode\r\n";
}

std::string RowLine(const ReportRow& row) {
  std::string line = TextCell(row.name) + ";" + DateText(row.date) + ";" + TimeText(row.date);
  for (int k = 0; k < ReportLevels; ++k) AddCounts(line, row.level[k], row.worked[k]);
  AddCounts(line, row.total, row.complete);
  line += ";" + (row.complete ? std::to_string(row.score) : std::string()) + ";" + TextCell(row.evaluation);
  return line + ";" + (row.complete ? "complet" : "incomplet") + ";" + TextCell(row.source) + ";" + ModeText(row) +
         "\r\n";
}

}  // namespace

std::string ReportCsv(const std::vector<ReportRow>& rows) {
  std::string text = "\xEF\xBB\xBF" + TitleLine();
  for (const ReportRow& row : rows) text += RowLine(row);
  return text;
}
