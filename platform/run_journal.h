// A run's own journal beside a log shared by several machines; used by platform/files.cpp.
// The design is told in run_journal.cpp.
#pragma once

#include <string>

// Creates the journal of a run beside the log, exclusively and under a name of the
// program's own making, and locks it for the run's life. -1 when it cannot be had.
int JournalCreate(const std::string& logName, std::string& path);

// Appends the journal whole to the log (open for appending) in one write under the log's
// lock, then removes the journal, before the lock goes. False, the log as it was and the
// journal kept for the next start, when the write cannot be done whole.
bool JournalAppend(int journal, const std::string& path, int log);

// Appends, once each, the journals of runs that ended without appending them (their lock
// is free: the program was killed, the machine switched off, or the last append refused).
void JournalsRecover(const std::string& logName);

// The log opened for appending, created if absent, when it is a regular file; else -1.
int OpenLogForAppending(const std::string& logName);
