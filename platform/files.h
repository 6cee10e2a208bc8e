// Files, with I/O results instead of aborts. Every open file is known to the platform,
// so that an end forced from outside (the window closed) still closes them cleanly.
#pragma once

#include <cstdint>
#include <string>

constexpr int RecordBytes = 4848;

// A file of fixed 4848-byte records, opened for reading only.
struct RecordFile {
  int handle = -1;  // -1: not open
  std::string name;
  uint32_t serial = 0;  // tells this opening from a later one that got the same handle
};

bool RecordFileOpen(RecordFile& file, const std::string& name);  // false unless a regular file open for reading
void RecordFileClose(RecordFile& file);
int32_t RecordFileCount(const RecordFile& file);  // whole records; a trailing part does not count; -1 on error
bool RecordFileRead(RecordFile& file, int32_t record, uint8_t* buffer);  // reads RecordBytes bytes

// A text file written line by line. A line is written whole, with its CR LF, or not at
// all, and reaches the disk before the call returns.
struct TextFile {
  int handle = -1;
  std::string name;
  std::string pending;  // text written but not yet ended by a line end
  uint32_t serial = 0;
};

bool TextFileAppend(TextFile& file, const std::string& name);  // opens for appending, creating it if absent
bool TextFileRewrite(TextFile& file, const std::string& name);  // creates or empties

// A log shared by the runs of several machines (a class working from one network folder):
// opened for a run, it keeps the run's lines together. They are written, each whole and
// on disk before the call returns, to a journal of the run's own beside the log, and
// TextFileClose (or a forced end) appends them to the log in one piece; it returns false
// when that append failed, the journal then kept for the next start. False when the log
// cannot be opened for appending, is no regular file, or is a stranger's trap (see
// platform/shared_folder.h). Where no journal can serve (a read-only folder, a log that
// cannot be read back) the lines wait in memory and reach the log in one piece at the end.
bool TextFileAppendRun(TextFile& file, const std::string& name);
// Appends to the log, once each, the journals of runs that ended without appending them
// (killed, or the machine switched off). Called when a program starts.
void AppendUnfinishedRuns(const std::string& name);
bool TextFileWrite(TextFile& file, const std::string& text);    // part of a line
bool TextFileWriteLine(TextFile& file, const std::string& text);  // text, then CR LF
bool TextFileClose(TextFile& file);
bool TextFileIsOpen(const TextFile& file);

// True when the file is a regular file that can be opened for reading (a directory, a
// missing file and a file the user may not read cannot; a read-only file can).
bool CanOpenForReading(const std::string& name);

// Closes every file still open, a run's log appended first; used by a forced end of the
// program. A line not yet ended is dropped: a half line never reaches a file. The files'
// records then read as closed.
void CloseAllFiles();
int OpenFileCount();  // files open now, for tests
