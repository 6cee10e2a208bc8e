#include "tools/tav_bilan/log_reader.h"

#include <algorithm>

namespace {

constexpr size_t ShownBytes = 80;
// No line of the log comes near: a name of 255 characters, or a cut line and a header.
constexpr size_t LongestLine = 1 << 16;

// Where the run being read stands: its header read (the rule may follow), among its
// level lines, after its totals, after its score (only the closing rule may follow).
enum class Place : unsigned char { Outside, Header, Levels, Totals, Closed };

using RunReader = LogFeed;

Place PlaceOf(const RunReader& r) { return static_cast<Place>(r.place); }
void SetPlace(RunReader& r, Place place) { r.place = static_cast<unsigned char>(place); }

void Report(RunReader& r, long number, LogProblemKind kind, std::string_view line) {
  LogReading& reading = r.reading;
  const LogProblem problem{*r.file, number, kind, std::string(line.substr(0, ShownBytes))};
  ++reading.problemCount;
  if (reading.takeProblem) reading.takeProblem(problem);
  if (reading.problems.size() < reading.keptProblems) reading.problems.push_back(problem);
}

// The run kept last is handed over when whole, to a reader that asked so.
void HandOver(LogReading& reading) {
  if (!reading.takeRun || reading.runs.empty()) return;
  reading.takeRun(std::move(reading.runs.back()));
  reading.runs.clear();
}

void StartRun(RunReader& r, long number, const LogLine& header) {
  HandOver(r.reading);
  LogRun run;
  run.file = r.file;
  run.line = number;
  run.name = header.name;
  run.date = header.date;
  r.reading.runs.push_back(std::move(run));
  SetPlace(r, Place::Header);
}

// False when the line has no place where the run stands.
bool TakeLine(RunReader& r, long number, const LogLine& line) {
  LogRun* run = r.reading.runs.empty() ? nullptr : &r.reading.runs.back();
  const Place place = PlaceOf(r);
  switch (line.kind) {
    case LogLineKind::Header:
      StartRun(r, number, line);
      return true;
    case LogLineKind::Blank:
      return true;
    case LogLineKind::Rule:
      if (place != Place::Header && place != Place::Closed) return false;
      SetPlace(r, place == Place::Header ? Place::Levels : Place::Outside);
      return true;
    case LogLineKind::GuidedMark:
      // Only where the program writes it: right after the header's rule.
      if (place != Place::Levels || !run->levels.empty() || run->guided) return false;
      run->guided = true;
      return true;
    case LogLineKind::LevelResult:
      if (place != Place::Header && place != Place::Levels) return false;
      run->levels.push_back({line.level, line.counts});
      SetPlace(r, Place::Levels);
      return true;
    case LogLineKind::TotalResult:
      if (place != Place::Levels || run->levels.empty()) return false;
      run->total = line.counts;
      SetPlace(r, Place::Totals);
      return true;
    case LogLineKind::ScoreResult:
      if (place != Place::Totals) return false;
      run->score = line.score;
      run->complete = true;
      SetPlace(r, Place::Closed);
      return true;
    case LogLineKind::Unreadable:
      return false;
  }
  return false;
}

// A line cut by a full disk or a switched-off machine has the next run's header glued to
// it: where one begins inside the line, or npos. The name is at most 255 characters.
size_t GluedHeader(std::string_view line) {
  const size_t le = line.rfind("  le  ");
  if (le == std::string_view::npos) return std::string_view::npos;
  for (size_t p = le > 300 ? le - 300 : 1; p + 1 < le; ++p) {
    const char next = line[p + 1];
    const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
    if (line[p] == ' ' && letter && ReadLogLine(line.substr(p)).kind == LogLineKind::Header) return p;
  }
  return std::string_view::npos;
}

void ReadOneLine(RunReader& r, long number, std::string_view line) {
  const LogLine read = ReadLogLine(line);
  if (TakeLine(r, number, read)) return;
  const size_t glued = read.kind == LogLineKind::Unreadable ? GluedHeader(line) : std::string_view::npos;
  if (glued != std::string_view::npos) {
    Report(r, number, LogProblemKind::Cut, line.substr(0, glued));
    TakeLine(r, number, ReadLogLine(line.substr(glued)));
    return;
  }
  Report(r, number, read.kind == LogLineKind::Unreadable ? LogProblemKind::Unreadable : LogProblemKind::OutOfPlace,
         line);
}

// Whole lines are read where they lie in the piece; only a line that straddles two pieces
// is copied, and of an overlong one only its beginning is kept.
void Gather(LogFeed& feed, std::string_view piece) {
  feed.overlong = feed.overlong || feed.partial.size() + piece.size() > LongestLine;
  feed.partial.append(piece.substr(0, LongestLine - std::min(LongestLine, feed.partial.size())));
}

void EndLine(LogFeed& feed, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++feed.number;
  if (feed.overlong) Report(feed, feed.number, LogProblemKind::Unreadable, line);
  else ReadOneLine(feed, feed.number, line);
  feed.partial.clear();
  feed.overlong = false;
}

}  // namespace

LogFeed StartResultsLog(const std::string& fileName, LogReading& reading) {
  return LogFeed{reading, std::make_shared<const std::string>(fileName), 0, 0, {}, false};
}

void FeedResultsLog(LogFeed& feed, std::string_view bytes) {
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) return Gather(feed, bytes.substr(start));
    const std::string_view piece = bytes.substr(start, end - start);
    if (feed.partial.empty() && !feed.overlong) {
      EndLine(feed, piece);
    } else {
      Gather(feed, piece);
      EndLine(feed, feed.partial);
    }
    start = end + 1;
  }
}

void EndResultsLog(LogFeed& feed) {
  if (!feed.partial.empty() || feed.overlong) Report(feed, ++feed.number, LogProblemKind::Cut, feed.partial);
  feed.partial.clear();
  feed.overlong = false;
  HandOver(feed.reading);
}

void ReadResultsLog(std::string_view bytes, const std::string& fileName, LogReading& reading) {
  LogFeed feed = StartResultsLog(fileName, reading);
  FeedResultsLog(feed, bytes);
  EndResultsLog(feed);
}

std::string LogProblemText(LogProblemKind kind) {
  switch (kind) {
    case LogProblemKind::Unreadable: return "ligne illisible";
    case LogProblemKind::OutOfPlace: return "ligne hors de sa place dans un passage";
    case LogProblemKind::Cut: return "ligne coupée";
  }
  return "";
}
