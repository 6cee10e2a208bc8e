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
bool TextFileWrite(TextFile& file, const std::string& text);    // part of a line
bool TextFileWriteLine(TextFile& file, const std::string& text);  // text, then CR LF
bool TextFileClose(TextFile& file);
bool TextFileIsOpen(const TextFile& file);

// True when the file is a regular file that can be opened for reading (a directory, a
// missing file and a file the user may not read cannot; a read-only file can).
bool CanOpenForReading(const std::string& name);

// Closes every file still open; used by a forced end of the program. A line not yet ended
// is dropped: a half line never reaches a file. The files' records then read as closed.
void CloseAllFiles();
int OpenFileCount();  // files open now, for tests
