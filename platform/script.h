// Controls of the scripted headless backend, for tests and tools. A script is read line
// by line, only as the program waits for input; see the README for its commands.
#pragma once

#include <string>
#include <vector>

struct ToneRecord {
  int hz;
  int ms;
};

// Selects the scripted backend reading the given script text (tests), or the named file.
void ScriptUseText(const std::string& script);
void ScriptUseFile(const std::string& path);

// Where `shot NAME` writes NAME.png (default: TAV_SHOTS, else the current folder).
void ScriptSetShotFolder(const std::string& folder);

// Tones sounded so far (also appended to the file named by TAV_TONES, if set).
const std::vector<ToneRecord>& RecordedTones();

// Virtual clock in milliseconds since midnight of the virtual date.
long long ScriptClockMs();

// Writes the framebuffer, with its palette, as a PNG file at its native size.
bool WriteScreenPng(const std::string& path);

// Back to the start: no backend, empty input, the virtual clock at its start, no tones.
void ResetPlatform();
