// The state the scripted backend shares with its controls (platform/script/script.cpp): where
// the script is read from, what it has left to deliver, the virtual clock and the tones.
// Only the scripted backend and its controls include this header.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/script/script.h"

// The virtual clock starts on a Monday morning of term, 9 March 2026 at 09:00:00.00, so
// that runs and their screenshots are the same every time.
constexpr int ScriptStartYear = 2026;
constexpr int ScriptStartMonth = 3;
constexpr int ScriptStartDay = 9;
constexpr long long ScriptStartMs = 9LL * 3600 * 1000;
constexpr long long MsPerDay = 24LL * 3600 * 1000;

struct ScriptSource {
  bool open = false;
  bool fromText = false;
  std::string text;       // the script, when given as text
  size_t textPos = 0;
  std::unique_ptr<std::ifstream> file;  // the script, when read from a file or a pipe
  int lineNumber = 0;
};

struct ScriptRun {
  ScriptSource source;
  bool releasePending = false;  // the second half of a click
  std::string typed;            // code page 437 bytes of a `type` still to deliver
  size_t typedPos = 0;
  long long clockMs = ScriptStartMs;  // the time of day: since midnight of the virtual date
  long long steadyMs = ScriptStartMs;  // the monotonic clock: only ever moves on
  int year = ScriptStartYear;
  int month = ScriptStartMonth;
  int day = ScriptStartDay;
  int toneHz = 0;             // the tone sounding now, 0 for silence
  long long toneStartMs = 0;  // monotonic virtual time at which it began
  std::vector<ToneRecord> tones;
  bool shotFolderSet = false;
  std::string shotFolder;
};

extern ScriptRun Scripted;

// The virtual monotonic clock, in milliseconds.
long long ScriptNowMs();
// Time passes on the virtual clock, the time of day and the monotonic clock alike; the
// date follows past midnight.
void ScriptAdvanceClock(long long ms);
// The time of day alone is set back (ms < 0) or forward, as a clock set by hand; the date
// follows across midnight either way.
void ScriptShiftTimeOfDay(long long ms);
// Reads the next line of the script; false at its end.
bool ScriptNextLine(std::string& line);
// The folder in which shots are written ("" for the current folder).
std::string ScriptShotFolder();

// Carries out one line of the script. True when it applied an input event; a line that
// cannot be read ends the program with exit code 2 and says which line.
bool ScriptRunLine(const std::string& line);
// Writes a shot of the screen, NAME.png in the shot folder.
bool ScriptWriteShot(const std::string& name);
// Ends the tone sounding now, if any, and records it.
void ScriptEndTone();
