#include "tools/tav_bilan/log_reader.h"

namespace {

constexpr size_t ShownBytes = 80;

// Where the run being read stands: its header read (the rule may follow), among its
// level lines, after its totals, after its score (only the closing rule may follow).
enum class Place { Outside, Header, Levels, Totals, Closed };

struct RunReader {
  LogReading& reading;
  const std::string& file;
  Place place = Place::Outside;
};

void Report(RunReader& r, long number, LogProblemKind kind, std::string_view line) {
  r.reading.problems.push_back({r.file, number, kind, std::string(line.substr(0, ShownBytes))});
}

void StartRun(RunReader& r, long number, const LogLine& header) {
  LogRun run;
  run.file = r.file;
  run.line = number;
  run.name = header.name;
  run.date = header.date;
  r.reading.runs.push_back(std::move(run));
  r.place = Place::Header;
}

// False when the line has no place where the run stands.
bool TakeLine(RunReader& r, long number, const LogLine& line) {
  LogRun* run = r.reading.runs.empty() ? nullptr : &r.reading.runs.back();
  switch (line.kind) {
    case LogLineKind::Header:
      StartRun(r, number, line);
      return true;
    case LogLineKind::Blank:
      return true;
    case LogLineKind::Rule:
      if (r.place != Place::Header && r.place != Place::Closed) return false;
      r.place = r.place == Place::Header ? Place::Levels : Place::Outside;
      return true;
    case LogLineKind::GuidedMark:
      // Only where the program writes it: right after the header's rule.
      if (r.place != Place::Levels || !run->levels.empty() || run->guided) return false;
      run->guided = true;
      return true;
    case LogLineKind::LevelResult:
      if (r.place != Place::Header && r.place != Place::Levels) return false;
      run->levels.push_back({line.level, line.counts});
      r.place = Place::Levels;
      return true;
    case LogLineKind::TotalResult:
      if (r.place != Place::Levels || run->levels.empty()) return false;
      run->total = line.counts;
      r.place = Place::Totals;
      return true;
    case LogLineKind::ScoreResult:
      if (r.place != Place::Totals) return false;
      run->score = line.score;
      run->complete = true;
      r.place = Place::Closed;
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

}  // namespace

void ReadResultsLog(std::string_view bytes, const std::string& fileName, LogReading& reading) {
  RunReader r{reading, fileName};
  long number = 0;
  for (size_t start = 0; start < bytes.size();) {
    ++number;
    const size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      Report(r, number, LogProblemKind::Cut, bytes.substr(start));
      return;
    }
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadOneLine(r, number, line);
    start = end + 1;
  }
}

std::string LogProblemText(LogProblemKind kind) {
  switch (kind) {
    case LogProblemKind::Unreadable: return "ligne illisible";
    case LogProblemKind::OutOfPlace: return "ligne hors de sa place dans un passage";
    case LogProblemKind::Cut: return "ligne coupée";
  }
  return "";
}
