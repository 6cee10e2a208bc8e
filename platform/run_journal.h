// A run's own journal beside a log shared by several machines; used by platform/files.cpp.
// The design is told in run_journal.cpp.
#pragma once

#include <cstddef>
#include <string>

// A run writes a few lines a level; a journal of more is no run's (a damaged file, or one
// planted in the class folder) and is left as it is. A run's own lines stop there too.
inline constexpr size_t MaxJournalBytes = size_t{1} << 20;

// Creates the journal of a run beside the log, exclusively and under a name of the
// program's own making, and locks it for the run's life. -1 when it cannot be had.
int JournalCreate(const std::string& logName, std::string& path);

// Appends the journal whole to the file named logName at this moment, in one write under
// its lock, then removes the journal, before the lock goes. False, the log as it was and
// the journal kept for the next start, when the write cannot be done whole.
bool JournalAppend(int journal, const std::string& path, const std::string& logName);

// The lines of a run that could keep no journal, in one write under the log's lock.
bool LogAppendBlock(const std::string& logName, const std::string& lines);

// Appends, once each, the journals of runs that ended without appending them (their lock
// is free: the program was killed, the machine switched off, or the last append refused).
void JournalsRecover(const std::string& logName);

// Between a journal's creation and its lock, for tests: what another program may do then.
void SetJournalCreatedHook(void (*hook)(const std::string& path));
