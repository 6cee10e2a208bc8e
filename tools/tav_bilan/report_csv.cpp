#include "tools/tav_bilan/report_csv.h"

#include <cstdio>

namespace {

const char* const CountTitles[5] = {"bons", "mauvais", "points", "minutes", "objets"};

// A text cell quoted when it holds a separator, a quote or a line end. One that begins
// like a formula is led by an apostrophe, which the spreadsheet reads as "text", so that
// a file name cannot make it compute.
std::string TextCell(const std::string& text) {
  std::string cell = text;
  if (!cell.empty() && std::string("=+-@\t\r").find(cell[0]) != std::string::npos) cell.insert(0, "'");
  if (cell.find_first_of(";,\t\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char ch : cell) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

std::string IsoDate(const LogDate& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string IsoDateAndTime(const LogDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "T%02d:%02d:00", d.hour, d.minute);
  return IsoDate(d) + text;
}

void AddCounts(std::string& line, const LogCounts& c, bool shown) {
  const int values[5] = {c.right, c.wrong, c.points, c.minutes, c.objects};
  for (const int v : values) line += ";" + (shown ? std::to_string(v) : std::string());
}

std::string TitleLine() {
  std::string line;
  for (const std::string& title : ReportColumnTitles()) line += (line.empty() ? "" : ";") + title;
  return line + "\r\n";
}

std::string RowLine(const ReportRow& row) {
  std::string line = TextCell(row.name) + ";" + IsoDate(row.date) + ";" + IsoDateAndTime(row.date);
  for (int k = 0; k < ReportLevels; ++k) AddCounts(line, row.level[k], row.worked[k]);
  AddCounts(line, row.total, row.complete);
  line += ";" + (row.complete ? std::to_string(row.score) : std::string()) + ";" + TextCell(RowEvaluation(row));
  line += ";" + RunEndText(row) + ";" + TextCell(row.file ? *row.file : std::string());
  return line + ";" + std::to_string(row.line) + ";" + ModeText(row) + "\r\n";
}

}  // namespace

std::vector<std::string> ReportColumnTitles() {
  std::vector<std::string> titles = {"Élève", "Date", "Date et heure"};
  for (int k = 1; k <= ReportLevels; ++k)
    for (const char* t : CountTitles) titles.push_back("Niveau " + std::to_string(k) + " " + t);
  for (const char* t : CountTitles) titles.push_back(std::string("Total ") + t);
  for (const char* t : {"Score", "Appréciation", "Passage", "Fichier", "Ligne"}) titles.push_back(t);
  // The mode comes last: the columns of sheets made from older tables stay where they were.
  titles.push_back("Mode");
  return titles;
}

std::string RunEndText(const ReportRow& row) {
  return row.complete ? "complet" : NoLevel(row) ? "aucun niveau" : "incomplet";
}

void WriteReportCsv(const ReportTable& rows, ReportOut& out) {
  Put(out, "\xEF\xBB\xBF" + TitleLine());
  for (const ReportRow& row : rows) Put(out, RowLine(row));
  FlushReport(out);
}

std::string ReportCsv(const ReportTable& rows) {
  ReportOut out;
  WriteReportCsv(rows, out);
  return out.text;
}
