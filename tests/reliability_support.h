// What the monkey, fault and soak tests share: a strict reader of the results log, the
// program run in a child process (in this process's code, or the real binary), and
// scripts that get through the screens without knowing where the views belong.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/tav_bilan/log_reader.h"

// Reads a whole log with the line reader of tav-bilan, more strictly than it does: the
// first fault ends the reading. Empty when every line is one of the log's formats and ends with
// CR LF, the runs follow the order header, level lines, closing lines, and a closed run's
// totals add up; otherwise what is wrong, with the line number. With runsMayBeCut a run
// may stop after any of its lines (the disk filled up, the machine was switched off).
std::string CheckResultsLog(const std::string& bytes, std::vector<LogRun>* runs = nullptr, bool runsMayBeCut = false);

// The bytes up to the end of the last whole line within the first limit bytes.
std::string WholeLinesWithin(const std::string& bytes, size_t limit);

struct ChildOptions {
  std::vector<std::string> args;             // after the program name
  std::map<std::string, std::string> env;    // TAV_ settings; every other one of the test is cleared
  bool ordinaryUser = false;                 // the real binary only: run as an ordinary user (support/ordinary_user.h)
  long fileSizeLimit = -1;                   // bytes: no file may grow past it, as on a full disk
  bool readOnlyFolder = false;               // the real binary only: its folder a read-only mount (ReadOnlyMountUnavailable)
  int timeoutMs = 240000;
};

struct ChildResult {
  int code = -1;          // exit code; 128 + signal; -1: not started or stopped at the time limit
  bool timedOut = false;
  long scriptLines = -1;  // in-process runs that came back from the program: lines of script read
  int liveBlocks = -1;    // and the saved screen blocks still held at that moment
  long maxRssKb = 0;      // peak resident memory of the child
  double seconds = 0.0;
  std::string err;        // its standard error
};

// Empty when a child can see its folder as a read-only file system (a read-only bind
// mount in a mount namespace of its own, which needs the superuser); otherwise why not.
std::string ReadOnlyMountUnavailable();

// The program's main sequence run in a forked child of this process, on the script file
// scriptPath, in folder: fast, and sanitized with the tests.
ChildResult RunProgramInChild(const std::string& folder, const std::string& scriptPath, const ChildOptions& options);
// The real binary, on the script file (or pipe) scriptPath, in folder.
ChildResult RunBinary(const std::string& folder, const std::string& scriptPath, const ChildOptions& options);
// The same in two halves, for a test that acts while the program runs.
int StartBinary(const std::string& folder, const std::string& scriptPath, const ChildOptions& options);
ChildResult FinishChild(int pid, const std::string& folder, const ChildOptions& options);

// A script fed while the program runs: a named pipe in folder that the program reads as
// its script. Lines are only read as the program waits for input, so after Feed("shot
// NAME") and WaitForFile(NAME.png) the program is known to be waiting, with every line
// fed so far carried out.
struct ScriptPipe {
  std::string path;
  int fd = -1;
};
bool MakeScriptPipe(const std::string& folder, ScriptPipe& pipe);
bool OpenScriptPipe(ScriptPipe& pipe, int pid);  // once the program has started; false if it ended first
bool Feed(ScriptPipe& pipe, const std::string& lines);
void CloseScriptPipe(ScriptPipe& pipe);  // the script ends: the program ends with code 3 at its next wait
bool WaitForFile(const std::string& path, int timeoutMs = 60000);

// From the title screen to the first object of a level, in mouse mode, name ELEVE.
std::string StartLines(int level = 1);
// One sweep: every thumbnail tried on every place, each attempt followed by a click that
// is the OK of whatever box may have opened (warning, promotion, read error) and lands on
// nothing otherwise. The clicks on the places in the middle and at the bottom are also the
// OK of the end of the work and of the results. A sweep finishes at least one object.
std::string SweepLines();
// From the exercise screen: Quit, OK, and the OK under the results.
std::string QuitLines();
// The first count lines of a script.
std::string FirstLines(const std::string& script, int count);
// A whole run by the named pupil: one object of level 1 finished, a change to level 2
// through the list, a few placements there, then Quit, OK and the OK under the results.
std::string WholeRun(const std::string& name = "ELEVE");
// The script of a run that is told, after the name, that its results cannot reach the
// log: the OK of that box follows the name.
std::string Unlogged(std::string script);
// An earlier pupil's closed run, as the log keeps it.
std::string EarlierRun();

// Copies the bundled level files into folder.
void CopyBundledLevels(const std::string& folder);
// The folder and what it holds, removed (writable again first).
void RemoveFolder(const std::string& folder);
