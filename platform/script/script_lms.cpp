// The scripted backend's learning platform: every call a line appended to the file named
// by TAV_LMS (UTF-8), the pupil's name from TAV_LMS_NAME. Tests read the file to see what
// a platform would be told, in the order it is told.
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/lms.h"

namespace {

void AppendLine(const std::string& line) {
  const char* path = std::getenv("TAV_LMS");
  if (path == nullptr || *path == '\0') return;
  std::FILE* out = std::fopen(path, "a");
  if (out == nullptr) return;  // a test reading the file sees the line missing
  std::fputs((line + "\n").c_str(), out);
  std::fclose(out);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void ScriptLmsPlacement(const LmsPlacement& p) {
  AppendLine("placement level=" + std::to_string(p.level) + " object=" + std::to_string(p.object) +
             " place=" + LmsViewName(p.place) + " view=" + LmsViewName(p.chosenView) +
             " result=" + (p.right ? "correct" : "wrong") + " latency=" + std::to_string(p.latencyMs) +
             " time=" + TwoDigits(p.at.hour) + ":" + TwoDigits(p.at.minute) + ":" + TwoDigits(p.at.second) +
             "." + TwoDigits(p.at.hundredths));
}

void ScriptLmsLevelEnd(int level, int points, int right, int wrong, int objects) {
  AppendLine("level " + std::to_string(level) + " points=" + std::to_string(points) + " right=" +
             std::to_string(right) + " wrong=" + std::to_string(wrong) + " objects=" + std::to_string(objects));
}

// The log block a line at a time, its CR LF left out, so that a test compares it with the
// lines of the log itself.
void ScriptLmsRunResults(int score, int64_t workingMs, const std::string& logBlock) {
  AppendLine("results score=" + std::to_string(score) + " working=" + std::to_string(workingMs));
  std::string::size_type from = 0;
  for (auto end = logBlock.find("\r\n"); end != std::string::npos; end = logBlock.find("\r\n", from)) {
    AppendLine("log " + Utf8(logBlock.substr(from, end - from)));
    from = end + 2;
  }
}

void ScriptLmsRunOver() { AppendLine("over"); }

std::string ScriptLmsStudentName() {
  const char* name = std::getenv("TAV_LMS_NAME");
  return name == nullptr ? std::string{} : std::string(name);
}

void ScriptLmsNamePrefilled(const std::string& firstName) { AppendLine("name " + Utf8(firstName)); }
