/*
 * Turns one line of text into a LogLine by exact matching, with no tolerance for odd spacing or
 * trailing text. ReadLogLine tries the kinds in turn; the matchers for results and dates move a
 * Cursor forward through Literal and Number and stop at the first mismatch. They write into the
 * shared LogLine as they go, so only the fields of the kind finally set have a meaning.
 */
#include "tools/tav_bilan/log_lines.h"

#include "platform/cp437.h"
#include "platform/calendar.h"
#include "pupil/first_name.h"

namespace {

constexpr size_t RuleWidth = 78;
constexpr char RuleChar = '\xC4';
// The log's counters are 16-bit: a wider number was not written by the program.
constexpr long Int16Limit = 32768;

// The position never passes the end of text, since it moves only over characters already matched;
// this keeps substr from throwing.
struct Cursor {
  std::string_view text;
  size_t at = 0;
};

bool Literal(Cursor& c, std::string_view expected) {
  if (c.text.substr(c.at, expected.size()) != expected) return false;
  c.at += expected.size();
  return true;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A number right-aligned with blanks in width characters: a wider number takes more room
// and then has no blank before it. No leading zeros, a hyphen-minus for negatives.
bool Number(Cursor& c, size_t width, int& value) {
  const size_t start = c.at;
  while (c.at < c.text.size() && c.text[c.at] == ' ') ++c.at;
  const size_t blanks = c.at - start;
  const bool negative = c.at < c.text.size() && c.text[c.at] == '-';
  if (negative) ++c.at;
  const size_t digits = c.at;
  // The loop stops taking digits once the limit is reached, so n is at most 327679 and a long row
  // of digits cannot overflow it.
  long n = 0;
  while (c.at < c.text.size() && IsDigit(c.text[c.at]) && n < Int16Limit) n = 10 * n + (c.text[c.at++] - '0');
  const size_t count = c.at - digits, length = c.at - start;
  // Adding negative lets -32768 through while 32768 is refused; a lone 0 passes, 07 does not.
  if (count == 0 || n >= Int16Limit + negative || (count > 1 && c.text[digits] == '0')) return false;
  // With width 4, "  12" and "12345" pass but " 12345" fails; width 0 allows no blank at all.
  if (length < width || (length > width && blanks > 0)) return false;
  value = static_cast<int>(negative ? -n : n);
  return true;
}

bool AtEnd(const Cursor& c) { return c.at == c.text.size(); }

bool Columns(Cursor& c, LogCounts& counts) {
  return Literal(c, "   Bon:") && Number(c, 4, counts.right) && Literal(c, "  Mauvais:") &&
         Number(c, 4, counts.wrong) && Literal(c, "  Points:") && Number(c, 5, counts.points) &&
         Literal(c, "  Temps:") && Number(c, 5, counts.minutes) && Literal(c, "mn   Nb Objet:") &&
         Number(c, 3, counts.objects) && AtEnd(c) && counts.right >= 0 && counts.wrong >= 0 &&
         counts.objects >= 0;
}

bool LevelLine(std::string_view line, LogLine& out) {
  Cursor c{line};
  if (!Literal(c, " Niveau ") || AtEnd(c)) return false;
  // One character is taken: anything but 1 to 4 fails the range test, and in "12" the 2 fails
  // against the next label.
  out.level = line[c.at++] - '0';
  return out.level >= 1 && out.level <= 4 && Columns(c, out.counts);
}

bool TotalsLine(std::string_view line, LogLine& out) {
  Cursor c{line};
  return Literal(c, "  Total :") && Columns(c, out.counts);
}

bool ScoreLine(std::string_view line, LogLine& out) {
  Cursor c{line};
  return Literal(c, "  SCORE : ") && Number(c, 3, out.score) && AtEnd(c) && out.score >= 0 && out.score <= 100;
}

// The date and time half: I(day)/I(month)/I(year), "à" and the hour and minute in two.
bool DateAndTime(std::string_view tail, LogDate& d) {
  static const std::string at = Cp("  à ");
  Cursor c{tail};
  // Hour and minute are padded with a blank, not a zero: five past nine is " 9: 5", and "09:05" is
  // refused.
  const bool read = Literal(c, "  le  ") && Number(c, 0, d.day) && Literal(c, "/") && Number(c, 0, d.month) &&
                    Literal(c, "/") && Number(c, 0, d.year) && Literal(c, at) && Number(c, 2, d.hour) &&
                    Literal(c, ":") && Number(c, 2, d.minute) && Literal(c, " ") && AtEnd(c);
  // The month is checked before DaysInMonth receives it. The day name must agree with the date, so
  // Mardi with 1/1/2024, a Monday, is refused; the caller must set dayOfWeek first.
  return read && d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month) &&
         d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
         DayOfWeek(d.year, d.month, d.day) == d.dayOfWeek;
}

// " NAME    DAY  le  D/M/Y  à HH:MM ": the name may hold blanks, so the day is found from
// the end, before the last "  le  ".
bool HeaderLine(std::string_view line, LogLine& out) {
  const size_t le = line.rfind("  le  ");
  if (le == std::string_view::npos || line.empty() || line[0] != ' ') return false;
  const std::string_view head = line.substr(0, le);
  for (int day = 0; day < 7; ++day) {
    const std::string ending = std::string("    ") + LogDayName(day);
    // In " Paul    Lundi", 14 characters with an ending of 9, the name is the 4 after the first
    // blank. The size test keeps the subtractions from wrapping below zero.
    if (head.size() <= ending.size() || head.substr(head.size() - ending.size()) != ending) continue;
    out.name = std::string(head.substr(1, head.size() - 1 - ending.size()));
    out.date.dayOfWeek = day;
    if (IsPupilName(out.name) && DateAndTime(line.substr(le), out.date)) return true;
  }
  return false;
}

}  // namespace

const char* LogDayName(int dayOfWeek) {
  static const char* const names[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
  return dayOfWeek >= 0 && dayOfWeek <= 6 ? names[dayOfWeek] : "";
}

bool IsPupilName(std::string_view name) { return IsFirstName(name); }

// Only a line of no characters is Blank; one made of spaces is Unreadable. When nothing matches,
// the result is reset, so it carries no values left by a matcher that failed halfway.
LogLine ReadLogLine(std::string_view line) {
  LogLine out;
  if (line.empty()) out.kind = LogLineKind::Blank;
  else if (line.size() == RuleWidth && line.find_first_not_of(RuleChar) == std::string_view::npos) out.kind = LogLineKind::Rule;
  else if (line == Cp("  Mode guidé")) out.kind = LogLineKind::GuidedMark;
  else if (LevelLine(line, out)) out.kind = LogLineKind::LevelResult;
  else if (TotalsLine(line, out)) out.kind = LogLineKind::TotalResult;
  else if (ScoreLine(line, out)) out.kind = LogLineKind::ScoreResult;
  else if (HeaderLine(line, out)) out.kind = LogLineKind::Header;
  else out = LogLine{};
  return out;
}
