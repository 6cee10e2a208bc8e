#include "tools/tav_bilan/report_rows.h"

#include <algorithm>
#include <cstdio>

#include "levels/evaluation.h"
#include "platform/cp437.h"

namespace {

// Blanks alone give an empty string; without that case substr would be called with npos and throw.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The pupil a run is filed under, from the name in code page 437: capitals without
// accents, so that Zoé, ZOÉ and the Zoe of the logs written before accents were taken
// are one pupil, and Élodie sorts among the E.
std::string PupilKey(const std::string& cp437) {
  static const std::string accented = Cp("éèêëàâäçîïôöùûüÿÉÇÄÖÜ"), plain = "EEEEAAACIIOOUUUYECAOU";
  std::string key = cp437;
  for (char& ch : key) {
    const size_t at = accented.find(ch);
    if (at != std::string::npos) ch = plain[at];
    else if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return key;
}

// A log made of many lines of one level still adds up without overflow.
int Sum(int a, int b) {
  // Added in 64 bits and then held within plus or minus 2^30, so the result always fits an int.
  const long long s = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(s, -(1LL << 30), 1LL << 30));
}

void AddCounts(LogCounts& sum, const LogCounts& more) {
  sum.right = Sum(sum.right, more.right);
  sum.wrong = Sum(sum.wrong, more.wrong);
  sum.points = Sum(sum.points, more.points);
  sum.minutes = Sum(sum.minutes, more.minutes);
  sum.objects = Sum(sum.objects, more.objects);
}

bool Earlier(const LogDate& a, const LogDate& b) {
  // Largest unit first, so the first difference decides: 28/02 comes before 01/03 of the same
  // year.
  const int ka[5] = {a.year, a.month, a.day, a.hour, a.minute}, kb[5] = {b.year, b.month, b.day, b.hour, b.minute};
  return std::lexicographical_compare(ka, ka + 5, kb, kb + 5);
}

}  // namespace

ReportRow ReportRowOf(const LogRun& run, size_t order) {
  ReportRow row;
  row.name = Utf8(Trimmed(run.name));
  row.pupil = PupilKey(Trimmed(run.name));
  row.date = run.date;
  for (const LogLevelLine& l : run.levels) {
    row.worked[l.level - 1] = true;
    AddCounts(row.level[l.level - 1], l.counts);
  }
  row.complete = run.complete;
  row.guided = run.guided;
  row.total = run.total;
  row.score = run.score;
  row.file = run.file;
  row.line = run.line;
  row.order = order;
  return row;
}

// Not a stable sort: that one takes a copy of the whole table; the order read settles ties.
void SortReportRows(ReportTable& rows) {
  std::sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
    if (a.pupil != b.pupil) return a.pupil < b.pupil;
    if (Earlier(a.date, b.date) || Earlier(b.date, a.date)) return Earlier(a.date, b.date);
    return a.order < b.order;
  });
}

ReportTable ReportRows(const LogReading& reading) {
  ReportTable rows;
  for (const LogRun& run : reading.runs) rows.push_back(ReportRowOf(run, rows.size()));
  SortReportRows(rows);
  return rows;
}

bool NoLevel(const ReportRow& row) {
  return !row.complete && std::none_of(std::begin(row.worked), std::end(row.worked), [](bool w) { return w; });
}

std::string RowEvaluation(const ReportRow& row) { return row.complete ? EvaluationUtf8(row.score) : std::string(); }

std::string SourceText(const ReportRow& row) {
  return (row.file ? *row.file : std::string()) + ", ligne " + std::to_string(row.line);
}

std::string DateText(const LogDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
  return text;
}

std::string TimeText(const LogDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", date.hour, date.minute);
  return text;
}

std::string ModeText(const ReportRow& row) { return row.guided ? "guidé" : ""; }

std::string EvaluationUtf8(int score) { return Utf8(Trimmed(EvaluationFor(score))); }

std::string ProblemText(const LogProblem& problem) {
  std::string shown;
  // The cast matters where char is signed: bytes of accented letters would otherwise be negative
  // and turn into '?' too.
  for (const char ch : Utf8(problem.text)) shown += static_cast<unsigned char>(ch) < 0x20 ? '?' : ch;
  return problem.file + ", ligne " + std::to_string(problem.line) + " : " + LogProblemText(problem.kind) +
         ", ignorée : [" + shown + "]";
}
