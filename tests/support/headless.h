// Helpers for tests that run the program's screens in-process on the scripted backend,
// and for end-to-end tests that run the real binary on a script.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"

// Platform and run state back to their start, the given script selected, graphics
// started for the display class ("vga", "ega" or "other").
void StartHeadless(const std::string& script, const char* display = "vga");
// The same, but only a 640 x 480 framebuffer is opened: no colour scheme, no geometry.
void StartHeadlessSurfaceOnly(const std::string& script);

// The exercises began at that time of day, and time has run on since to the virtual
// clock's time of day now (a start later in the day than now was on the day before).
void WorkBeganAt(const TimeWords& start);

int Pix(int x, int y);             // framebuffer pixel, 0 outside it
std::vector<uint8_t> Screen();     // a copy of every pixel
// How many pixels differ between two screens outside the rectangle (x1, y1)-(x2, y2).
int ChangesOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int x1, int y1,
                   int x2, int y2);
// Writes the screen to test-shots/NAME.png in the build folder, for looking at.
void SaveShot(const std::string& name);
// Makes the script's `shot NAME` write into that same test-shots folder.
void ShotsIntoTestFolder();

// A fresh empty folder for one test, and a way to work in it.
std::string TempFolder();
void EnterFolder(const std::string& path);
std::string ReadWholeFile(const std::string& path);  // "" when it cannot be read
// The lines of a text, without their ends (LF, or the results log's CR LF).
std::vector<std::string> TextLines(const std::string& text);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// This process's environment without any TAV_ setting of its own, the given entries put
// over it, as NAME=value entries for a child's execve: a run sees only the settings its
// test means it to have.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& entries);

// Runs the program in folder with the given script and arguments and returns its exit code
// (128 + the signal if one ended it, -1 if it could not be started or did not end within
// two minutes). The run gets TAV_SCRIPT (the script, written to folder/script.txt),
// TAV_SHOTS = folder and TAV_TONES = folder/tones.txt, then the entries of env; every other
// TAV_ setting of the test is left out. Its standard output and error go to
// folder/stdout.txt and folder/stderr.txt.
int RunTav(const std::string& folder, const std::string& script, const std::vector<std::string>& args,
           const std::map<std::string, std::string>& env = {});
