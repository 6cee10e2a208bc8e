#include "tools/tav_bilan/report_rows.h"

#include <algorithm>
#include <cstdio>

#include "levels/evaluation.h"
#include "platform/cp437.h"

namespace {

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

ReportRow RowOf(const LogRun& run) {
  ReportRow row;
  row.name = Utf8(Trimmed(run.name));
  row.pupil = PupilKey(Trimmed(run.name));
  row.date = run.date;
  for (const LogLevelLine& l : run.levels) {
    row.worked[l.level - 1] = true;
    AddCounts(row.level[l.level - 1], l.counts);
  }
  row.complete = run.complete;
  row.total = run.total;
  row.score = run.score;
  if (run.complete) row.evaluation = EvaluationUtf8(run.score);
  row.source = run.file + ", ligne " + std::to_string(run.line);
  return row;
}

bool Earlier(const LogDate& a, const LogDate& b) {
  const int ka[5] = {a.year, a.month, a.day, a.hour, a.minute}, kb[5] = {b.year, b.month, b.day, b.hour, b.minute};
  return std::lexicographical_compare(ka, ka + 5, kb, kb + 5);
}

}  // namespace

std::vector<ReportRow> ReportRows(const LogReading& reading) {
  std::vector<ReportRow> rows;
  rows.reserve(reading.runs.size());
  for (const LogRun& run : reading.runs) rows.push_back(RowOf(run));
  // Stable: runs of one pupil in the same minute keep the order of the logs.
  std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
    if (a.pupil != b.pupil) return a.pupil < b.pupil;
    return Earlier(a.date, b.date);
  });
  return rows;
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

std::string EvaluationUtf8(int score) { return Utf8(Trimmed(EvaluationFor(score))); }

std::string ProblemText(const LogProblem& problem) {
  std::string shown;
  for (const char ch : Utf8(problem.text)) shown += static_cast<unsigned char>(ch) < 0x20 ? '?' : ch;
  return problem.file + ", ligne " + std::to_string(problem.line) + " : " + LogProblemText(problem.kind) +
         ", ignorée : [" + shown + "]";
}
