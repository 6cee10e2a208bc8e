#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/run_journal.h"
#include "platform/shared_folder.h"
#include "platform/host.h"

namespace {

// Every handle the program holds, with the serial of its opening.
std::map<int, uint32_t> OpenHandles;
uint32_t LastSerial = 0;

// The logs opened for a run, by the handle their lines are written to: a journal, or,
// where no journal can serve (a read-only folder, a log the pupils may not read back),
// the log itself, then never written before the run ends: the lines wait here.
struct RunLog {
  std::string logName;
  std::string journal;  // "" when the lines wait in held
  std::string held;
};
std::map<int, RunLog> RunLogs;

uint32_t Register(int handle) {
  OpenHandles[handle] = ++LastSerial;
  return LastSerial;
}

bool IsOpen(int handle, uint32_t serial) {
  const auto found = OpenHandles.find(handle);
  return handle >= 0 && found != OpenHandles.end() && found->second == serial;
}

int OpenHandle(const std::string& name, int flags, uint32_t& serial) {
  if (name.empty()) return -1;
  int handle = -1;
  // No open may wait: a named pipe in a file's place would hold the program for ever at
  // an open for writing. Once open, the file is used in the ordinary, blocking way.
  do {
    handle = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return -1;
  const int status = ::fcntl(handle, F_GETFL);
  if (status != -1) ::fcntl(handle, F_SETFL, status & ~O_NONBLOCK);
  serial = Register(handle);
  return handle;
}

bool CloseHandle(int& handle, uint32_t serial) {
  if (!IsOpen(handle, serial)) {
    handle = -1;
    return true;
  }
  OpenHandles.erase(handle);
  const int result = ::close(handle);
  handle = -1;
  return result == 0 || errno == EINTR;
}

bool OpenText(TextFile& file, const std::string& name, int flags) {
  TextFileClose(file);
  file.name = name;
  file.pending.clear();
  file.handle = OpenHandle(name, flags, file.serial);
  return file.handle >= 0;
}

// One write of the whole line; what a short write left behind is cut off again.
bool WriteWhole(int handle, const std::string& line) {
  struct stat before {};
  if (::fstat(handle, &before) != 0) return false;
  ssize_t written = -1;
  do {
    written = ::write(handle, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(line.size())) return true;
  if (written > 0 && S_ISREG(before.st_mode)) {
    while (::ftruncate(handle, before.st_size) != 0 && errno == EINTR) {
    }
  }
  return false;
}

// Level files are only ever read: a file the pupil may not write (mode 444, a read-only
// share or medium) is still a level. Only a regular file is one; a folder opens for
// reading too, and a pipe or device would hold no records.
int OpenForReading(const std::string& name, uint32_t& serial) {
  int handle = OpenHandle(name, O_RDONLY, serial);
  struct stat info {};
  if (handle >= 0 && (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))) CloseHandle(handle, serial);
  return handle;
}

}  // namespace

bool RecordFileOpen(RecordFile& file, const std::string& name) {
  RecordFileClose(file);
  file.name = name;
  file.handle = OpenForReading(name, file.serial);
  return file.handle >= 0;
}

void RecordFileClose(RecordFile& file) {
  CloseHandle(file.handle, file.serial);
}

int32_t RecordFileCount(const RecordFile& file) {
  if (!IsOpen(file.handle, file.serial)) return -1;
  struct stat info {};
  if (::fstat(file.handle, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const off_t count = info.st_size / RecordBytes;
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

bool RecordFileRead(RecordFile& file, int32_t record, uint8_t* buffer) {
  if (!IsOpen(file.handle, file.serial) || record < 0 || buffer == nullptr) return false;
  const off_t start = static_cast<off_t>(record) * RecordBytes;
  size_t got = 0;
  while (got < static_cast<size_t>(RecordBytes)) {
    const ssize_t n = ::pread(file.handle, buffer + got, static_cast<size_t>(RecordBytes) - got,
                              start + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The run's log ends: its lines appended whole to the log, then closed. An append that
// fails leaves the journal, its lock free, to the next program that starts in the folder;
// lines held in memory are lost with it.
bool FinishRunLog(int handle) {
  const auto found = RunLogs.find(handle);
  if (found == RunLogs.end()) return true;
  const RunLog run = found->second;
  RunLogs.erase(found);
  if (run.journal.empty()) return run.held.empty() || LogAppendBlock(run.logName, run.held);
  return JournalAppend(handle, run.journal, run.logName);
}

bool TextFileAppend(TextFile& file, const std::string& name) {
  return OpenText(file, name, O_WRONLY | O_APPEND | O_CREAT);
}

namespace {

// A limit on file sizes (ulimit -f, set for a class's accounts) ends a program whose write
// starts at the limit, with SIGXFSZ: the run would vanish at its results screen, and every
// later start in the folder at the recovery of its journal. Ignored, the write fails as on
// a full disk, and the log's writing answers it as it answers a full disk.
void KeepRunningAtFileSizeLimit() {
#ifdef SIGXFSZ
  ::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace

bool TextFileAppendRun(TextFile& file, const std::string& name) {
  KeepRunningAtFileSizeLimit();
  TextFileClose(file);
  file.name = name;
  file.pending.clear();
  const SharedLog log = OpenSharedLog(name);
  if (log.handle < 0) return false;
  // A journal whose append cannot be checked in the log afterwards could be appended twice.
  std::string journal;
  const int handle = log.readable ? JournalCreate(name, journal) : -1;
  if (handle >= 0) ::close(log.handle);
  file.handle = handle >= 0 ? handle : log.handle;
  RunLogs[file.handle] = RunLog{name, handle >= 0 ? journal : "", ""};
  file.serial = Register(file.handle);
  return true;
}

// The dead runs' lines are stored at once: in the browser the teacher's page reads the
// log from the storage, which would otherwise get them only with the next line written.
void AppendUnfinishedRuns(const std::string& name) {
  KeepRunningAtFileSizeLimit();
  if (name.empty()) return;
  JournalsRecover(name);
  HostFilesChanged();
}

bool TextFileRewrite(TextFile& file, const std::string& name) {
  return OpenText(file, name, O_WRONLY | O_TRUNC | O_CREAT);
}

namespace {

// Kept for the end of the run: written now, straight into the log, the lines of runs at
// the same time would mix line by line.
bool HoldLine(RunLog& run, const std::string& line) {
  if (run.held.size() + line.size() > MaxJournalBytes) return false;
  run.held += line;
  return true;
}

// Past a run's size the journal would be taken for a planted file and never appended.
bool JournalHasRoomFor(int journal, const std::string& line) {
  struct stat info {};
  return ::fstat(journal, &info) == 0 && static_cast<uintmax_t>(info.st_size) + line.size() <= MaxJournalBytes;
}

}  // namespace

bool TextFileWrite(TextFile& file, const std::string& text) {
  if (!TextFileIsOpen(file)) return false;
  file.pending += text;
  return true;
}

bool TextFileWriteLine(TextFile& file, const std::string& text) {
  if (!TextFileIsOpen(file)) return false;
  const std::string line = file.pending + text + "\r\n";
  // The line's beginning goes with it, written or not: it is never written twice.
  file.pending.clear();
  const auto run = RunLogs.find(file.handle);
  if (run != RunLogs.end() && run->second.journal.empty()) return HoldLine(run->second, line);
  if (run != RunLogs.end() && !JournalHasRoomFor(file.handle, line)) return false;
  if (!WriteWhole(file.handle, line)) return false;
  // EINVAL: a device or pipe that cannot be synced, where the write itself is all there is.
  const bool synced = ::fdatasync(file.handle) == 0 || errno == EINVAL || errno == EROFS;
  HostFilesChanged();
  return synced;
}

bool TextFileClose(TextFile& file) {
  file.pending.clear();
  const bool wasOpen = TextFileIsOpen(file);
  const bool finished = !IsOpen(file.handle, file.serial) || FinishRunLog(file.handle);
  const bool closed = CloseHandle(file.handle, file.serial);
  if (wasOpen) HostFilesChanged();
  return closed && finished;
}

bool TextFileIsOpen(const TextFile& file) {
  return IsOpen(file.handle, file.serial);
}

bool CanOpenForReading(const std::string& name) {
  uint32_t serial = 0;
  int handle = OpenForReading(name, serial);
  if (handle < 0) return false;
  CloseHandle(handle, serial);
  return true;
}

void CloseAllFiles() {
  while (!RunLogs.empty()) FinishRunLog(RunLogs.begin()->first);
  for (const auto& [handle, serial] : OpenHandles) ::close(handle);
  OpenHandles.clear();
}

int OpenFileCount() {
  return static_cast<int>(OpenHandles.size());
}
