/*
 * Holds the one state of the scripted run, with the calls that choose a script, read it line by
 * line and put everything back. Choosing a script drops the input still pending from the one
 * before, but leaves the clock, the tones and the shot folder as they were.
 */
#include "platform/script/script.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/input_state.h"
#include "platform/random.h"
#include "platform/script/script_state.h"

ScriptRun Scripted;

namespace {

constexpr uint32_t ResetSeed = 1;

void OpenSource(bool fromText, const std::string& text) {
  Scripted.source = ScriptSource{};
  Scripted.source.open = true;
  Scripted.source.fromText = fromText;
  if (fromText) {
    Scripted.source.text = text;
  } else {
    Scripted.source.file = std::make_unique<std::ifstream>(text);
    if (!*Scripted.source.file) {
      std::fprintf(stderr, "script %s cannot be read\n", text.c_str());
      HostExit(2);
    }
  }
  Scripted.releasePending = false;
  Scripted.typed.clear();
  Scripted.typedPos = 0;
}

bool NextTextLine(std::string& line) {
  ScriptSource& s = Scripted.source;
  // A newline ends a line and does not begin another: "a\nb\n" gives "a", "b" and then false, as
  // std::getline does.
  if (s.textPos >= s.text.size()) return false;
  const size_t end = s.text.find('\n', s.textPos);
  const size_t stop = end == std::string::npos ? s.text.size() : end;
  line = s.text.substr(s.textPos, stop - s.textPos);
  s.textPos = end == std::string::npos ? s.text.size() : end + 1;
  return true;
}

}  // namespace

void ScriptUseText(const std::string& script) {
  OpenSource(true, script);
  SetActiveBackend(BackendKind::Script);
}

void ScriptUseFile(const std::string& path) {
  OpenSource(false, path);
  SetActiveBackend(BackendKind::Script);
}

void ScriptSetShotFolder(const std::string& folder) {
  Scripted.shotFolderSet = true;
  Scripted.shotFolder = folder;
}

std::string ScriptShotFolder() {
  // The flag is tested, not the string, so that a folder set to "" still overrides TAV_SHOTS.
  if (Scripted.shotFolderSet) return Scripted.shotFolder;
  const char* shots = std::getenv("TAV_SHOTS");
  return shots != nullptr ? shots : "";
}

const std::vector<ToneRecord>& RecordedTones() {
  return Scripted.tones;
}

long long ScriptClockMs() {
  return Scripted.clockMs;
}

long long ScriptNowMs() {
  return Scripted.steadyMs;
}

bool ScriptNextLine(std::string& line) {
  ScriptSource& s = Scripted.source;
  if (!s.open) return false;
  bool got = false;
  if (s.fromText) {
    got = NextTextLine(line);
  } else {
    got = s.file && std::getline(*s.file, line);
  }
  if (!got) return false;
  // Counted before the line is carried out, so that an error message names the line at fault, the
  // first being 1.
  ++s.lineNumber;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void ResetPlatform() {
  SetActiveBackend(BackendKind::None);
  InputReset();
  Scripted = ScriptRun{};
  RandomSeed(ResetSeed);
}
