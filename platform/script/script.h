// Controls of the scripted headless backend, for tests and tools. A script is read line
// by line, only as the program waits for input, so it may be a pipe fed by another program.
//
// One command a line; blank lines and lines starting with '#' are skipped, and a word
// starting with '#' ends the line (except in `type`, and as the argument of `key`).
//   key NAME       one key: Enter, Space, Backspace, Escape, Insert, Up, Down, Left, Right,
//                  PageUp, PageDown, Home, End, Delete (names in any case), or one
//                  character, given in UTF-8 and delivered as its code page 437 byte
//   type TEXT      every character after the one blank that follows `type`, blanks
//                  included, one key at each wait
//   click X Y      the left button pressed at pixel (X, Y), released at the next wait
//   press X Y [left|right|both], release, move X Y   the mouse in finer steps
//   wait MS        time passes on the virtual clock
//   time HH:MM:SS[.CC]  time passes until that time of day (the next day's when it is
//                  earlier than now)
//   date YYYY-MM-DD     sets the date
//   shift +HH:MM:SS[.CC], shift -HH:MM:SS[.CC]   sets the time of day forward or back
//                  by that much, as a clock set by hand; the monotonic clock stays
//   shot NAME      the screen as NAME.png in the shot folder
//   close          the window closed: the program ends the run as a confirmed Quit does
// Each wait for input applies exactly one input event, carrying out the other commands on
// its way; timeouts never run out first. Points off the screen are moved onto its edge.
// At the end of the script the next wait writes end.png, prints "script ended" and ends
// the program with exit code 3; a line that cannot be read prints "script line N: ..."
// and ends it with exit code 2. TAV_NODISPLAY=1 makes opening the display fail, and
// TAV_NOMOUSE=1 takes the mouse away.
//
// The virtual clock starts on Monday 9 March 2026 at 09:00:00.00; it moves on with every
// Delay, and by 10 ms after every reading, so that nothing waiting on it can hang. It has
// a monotonic clock beside the time of day: both move on together, and only `shift` and
// `date` set the time of day apart from it.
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
// The same PNG as bytes, for a caller that writes the file its own way.
bool ScreenPngBytes(std::string& bytes);

// Back to the start: no backend, empty input, the virtual clock at its start, no tones.
void ResetPlatform();
