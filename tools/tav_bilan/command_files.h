// The files of the tav-bilan command: the logs read piece by piece within a bound, and
// the start of an existing output read to tell a report from any other file. Only the
// command uses these; the reader and the reports know no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/tav_bilan/log_reader.h"

// A year of a school's logs is a few Mo (a million runs, far more than a school makes,
// fill about 350 Mo); a log is read piece by piece, and the command takes less memory
// than the logs' size.
constexpr uint64_t LogByteLimit = uint64_t{1} << 30;

// Feeds reading with the log at path, an ordinary file of at most LogByteLimit bytes. On
// a refusal or a failed read, problem says why in French; a log that grew past the bound
// while read has what was read before in reading.
bool ReadLogFile(const std::string& path, LogReading& reading, std::string& problem);

// The first bytes of an ordinary file (at most count of them); false for anything else.
bool ReadFileStart(const std::string& path, size_t count, std::string& bytes);

// The same file under two names, or through a link.
bool SameFile(const std::string& a, const std::string& b);

// An output may replace only a report of its own kind, told by its first bytes (mark),
// and never one of the logs; problem says why not.
bool MayWriteReport(const std::string& path, const std::string& mark, const std::vector<std::string>& logs,
                    std::string& problem);
