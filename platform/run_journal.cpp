// Thirty machines may run the program in one class folder on a network share, every run
// appending to the same log. Three things must hold at once: the lines of a run stay
// together in the file, whatever the other runs do at the same time; a line written is
// never lost when a program is killed or its machine switched off; and no pupil's program
// ever waits for another pupil's run to end.
//
// So a run writes its lines, each whole and synced as it comes, to a journal of its own
// beside the log, and appends the journal to the log in one write, under the log's lock,
// when the run ends. The journal's own lock, held by the run for its whole life, tells a
// live run from a dead one: a journal whose lock is free is that of a run that ended
// without appending it, and the next program to start in the folder appends it for it.
// Every append, a run's own and the recoveries, holds the log's lock and removes its
// journal before it lets the lock go, so that a journal is appended once, even when
// programs start together; the lock is held for one write, never for a run. Before the
// write the journal notes, after its lines, where in the log they are going: a program
// killed between the write and the removal leaves a journal that the next start finds
// already in the log, and only removes.
//
// Journal names are made here, never taken from outside: the log's name, a dash, sixteen
// random hexadecimal digits, ".run". They are created exclusively and opened without
// following links; recovery takes only names of exactly that form.
#include "platform/run_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/file_lock.h"

namespace {

constexpr size_t DigitCount = 16;
constexpr const char* Suffix = ".run";
// Starts the note of where an append went; no line of a log holds this byte.
constexpr char NoteStart = '\0';
// A run writes a few lines a level: a journal a thousand times larger is no run's (a
// damaged file, or one planted in the class folder), and reading it whole at every start
// would take the memory of every machine of the class. It is left as it is.
constexpr size_t MaxJournalBytes = size_t{16} << 20;

std::string FolderOf(const std::string& logName) {
  const size_t slash = logName.rfind('/');
  return slash == std::string::npos ? "" : logName.substr(0, slash + 1);
}

std::string PrefixOf(const std::string& logName) {
  const size_t slash = logName.rfind('/');
  return (slash == std::string::npos ? logName : logName.substr(slash + 1)) + "-";
}

std::string RandomDigits() {
  static uint64_t counter = 0;
  uint64_t value = 0;
  if (::getentropy(&value, sizeof value) != 0) {
    value = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(std::time(nullptr)) ^ ++counter;
  }
  std::string digits(DigitCount, '0');
  for (size_t i = 0; i < DigitCount; ++i, value >>= 4) digits[i] = "0123456789abcdef"[value & 15u];
  return digits;
}

bool IsJournalName(const std::string& name, const std::string& prefix) {
  const size_t suffix = std::char_traits<char>::length(Suffix);
  if (name.size() != prefix.size() + DigitCount + suffix || name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(prefix.size() + DigitCount, suffix, Suffix) != 0) return false;
  for (size_t i = prefix.size(); i < prefix.size() + DigitCount; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

int OpenNoWait(const std::string& path, int flags, mode_t mode = 0644) {
  int handle = -1;
  do {
    handle = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return -1;
  const int status = ::fcntl(handle, F_GETFL);
  if (status != -1) ::fcntl(handle, F_SETFL, status & ~O_NONBLOCK);
  return handle;
}

bool IsRegular(int handle) {
  struct stat info {};
  return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
}

// The name still leads to the opened file: no other program has removed it meanwhile.
bool StillNamed(int handle, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(handle, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// From offset at, up to limit bytes or the end.
bool ReadFrom(int handle, off_t at, size_t limit, std::string& bytes) {
  bytes.clear();
  char buffer[4096];
  while (bytes.size() < limit) {
    const ssize_t got = ::pread(handle, buffer, std::min(sizeof buffer, limit - bytes.size()), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
    at += got;
  }
  return true;
}

// The journal's lines, and where in the log an append of them was begun (-1: none).
bool ReadJournal(int journal, std::string& lines, long long& at) {
  if (!ReadFrom(journal, 0, MaxJournalBytes + 1, lines) || lines.size() > MaxJournalBytes) return false;
  const size_t note = lines.find(NoteStart);
  at = note == std::string::npos ? -1 : std::atoll(lines.c_str() + note + 1);
  if (note != std::string::npos) lines.resize(note);
  return true;
}

bool LogHolds(int log, long long at, const std::string& lines) {
  std::string there;
  return at >= 0 && ReadFrom(log, static_cast<off_t>(at), lines.size(), there) && there == lines;
}

void NoteAppendAt(int journal, size_t length, off_t at) {
  const std::string note = NoteStart + std::to_string(static_cast<long long>(at));
  if (::ftruncate(journal, static_cast<off_t>(length)) != 0) return;
  if (::pwrite(journal, note.data(), note.size(), static_cast<off_t>(length)) == static_cast<ssize_t>(note.size())) {
    ::fdatasync(journal);
  } else {
    ::ftruncate(journal, static_cast<off_t>(length));  // no note rather than a wrong one
  }
}

// One write; a part written is cut off again, so that the log never holds half a run.
bool AppendWhole(int journal, int log, const std::string& bytes) {
  struct stat before {};
  if (::fstat(log, &before) != 0) return false;
  NoteAppendAt(journal, bytes.size(), before.st_size);
  ssize_t written = -1;
  do {
    written = ::write(log, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(bytes.size())) return ::fdatasync(log) == 0 || errno == EINVAL;
  if (written > 0) {
    while (::ftruncate(log, before.st_size) != 0 && errno == EINTR) {
    }
  }
  return false;
}

// Removed, or where the folder forbids it, emptied: either way never appended again.
void Discard(int journal, const std::string& path) {
  if (::unlink(path.c_str()) == 0) return;
  while (::ftruncate(journal, 0) != 0 && errno == EINTR) {
  }
  ::fdatasync(journal);
}

// With the log's lock held: the journal's block at the log's end, and the journal gone.
bool AppendLocked(int journal, const std::string& path, int log) {
  std::string lines;
  long long at = -1;
  if (!ReadJournal(journal, lines, at)) return false;
  if (!lines.empty() && !LogHolds(log, at, lines) && !AppendWhole(journal, log, lines)) return false;
  Discard(journal, path);
  return true;
}

std::vector<std::string> JournalNames(const std::string& logName) {
  std::vector<std::string> names;
  const std::string folder = FolderOf(logName);
  const std::string prefix = PrefixOf(logName);
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsJournalName(entry->d_name, prefix)) names.push_back(folder + entry->d_name);
  }
  ::closedir(listing);
  return names;
}

// A dead run's journal, with the log's lock held. A lock that cannot be had is a live
// run's; a journal that cannot be opened for writing could not be removed afterwards,
// and is left to a program that can.
void RecoverOne(const std::string& path, int log) {
  const int journal = OpenNoWait(path, O_RDWR | O_NOFOLLOW);
  if (journal < 0) return;
  if (IsRegular(journal) && LockFile(journal, FileLock::Exclusive, false) && StillNamed(journal, path)) {
    AppendLocked(journal, path, log);
  }
  ::close(journal);
}

}  // namespace

int OpenLogForAppending(const std::string& logName) {
  if (logName.empty()) return -1;
  // Read too, where it may be, to see whether an interrupted append reached it.
  int log = OpenNoWait(logName, O_RDWR | O_APPEND | O_CREAT);
  if (log < 0 && errno == EACCES) log = OpenNoWait(logName, O_WRONLY | O_APPEND | O_CREAT);
  if (log >= 0 && !IsRegular(log)) {
    ::close(log);
    return -1;
  }
  return log;
}

int JournalCreate(const std::string& logName, std::string& path) {
  for (int tries = 0; tries < 16; ++tries) {
    path = FolderOf(logName) + PrefixOf(logName) + RandomDigits() + Suffix;
    const int journal = OpenNoWait(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (journal < 0 && errno == EEXIST) continue;
    if (journal < 0) return -1;
    // Between its creation and its lock a program starting there may take it for a dead
    // run's and remove it: then another is made.
    if (LockFile(journal, FileLock::Exclusive, false) && StillNamed(journal, path)) return journal;
    ::close(journal);
  }
  return -1;
}

bool JournalAppend(int journal, const std::string& path, int log) {
  const bool locked = LockFile(log, FileLock::Exclusive, true);
  const bool appended = AppendLocked(journal, path, log);
  if (locked) UnlockFile(log);
  return appended;
}

void JournalsRecover(const std::string& logName) {
  const std::vector<std::string> names = JournalNames(logName);
  if (names.empty()) return;
  const int log = OpenLogForAppending(logName);
  if (log < 0) return;
  const bool locked = LockFile(log, FileLock::Exclusive, true);
  for (const std::string& path : names) RecoverOne(path, log);
  if (locked) UnlockFile(log);
  ::close(log);
}
