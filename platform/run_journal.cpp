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
// already in the log, and only removes. Where the log cannot be read back, that cannot be
// told: such a journal is left as it is rather than appended twice.
//
// The pupils are different users: journals get the rights of the folder, so that whoever
// starts next may append one, note where it went and remove it, or, in a folder where only
// its owner may remove it (mode 1777), empty it, so that it is never appended again.
// Appends go to the file named as the log at that moment: a teacher who moves the log
// away or saves it anew during the lesson gets the runs then in progress in the new one.
//
// Journal names are made here, never taken from outside: the log's name, a dash, sixteen
// random hexadecimal digits, ".run". They are created exclusively and opened without
// following links; recovery takes only names of exactly that form, and only what a run
// could have made there: a regular file of one name and of a run's size.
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
#include "platform/shared_folder.h"

namespace {

constexpr size_t DigitCount = 16;
constexpr const char* Suffix = ".run";
// Starts the note of where an append went; no line of a log holds this byte.
constexpr char NoteStart = '\0';

void (*JournalCreatedHook)(const std::string&) = nullptr;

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

// What a run could have left there, decided before a byte of it is read: a hard link to
// another's private file, a pipe or a file of a terabyte is no journal.
bool CouldBeAJournal(const struct stat& info, const struct stat& folder) {
  return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_size >= 0 &&
         static_cast<uintmax_t>(info.st_size) <= MaxJournalBytes + 32 && CouldHaveMadeThere(info.st_uid, folder);
}

// The journal's name still leads to the opened file, itself and no link.
bool StillJournal(int handle, const std::string& path) {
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
  struct stat info {};
  if (::fstat(journal, &info) != 0 || static_cast<uintmax_t>(info.st_size) > MaxJournalBytes + 32) return false;
  if (!ReadFrom(journal, 0, static_cast<size_t>(info.st_size), lines)) return false;
  const size_t note = lines.find(NoteStart);
  at = note == std::string::npos ? -1 : std::atoll(lines.c_str() + note + 1);
  if (note != std::string::npos) lines.resize(note);
  return true;
}

bool LogHolds(int log, long long at, const std::string& lines) {
  std::string there;
  return at >= 0 && ReadFrom(log, static_cast<off_t>(at), lines.size(), there) && there == lines;
}

void Truncate(int handle, off_t length) {
  while (::ftruncate(handle, length) != 0 && errno == EINTR) {
  }
}

// Without the note on disk no append is begun: a kill after it would append the run twice.
bool NoteAppendAt(int journal, size_t length, off_t at) {
  const std::string note = NoteStart + std::to_string(static_cast<long long>(at));
  if (::ftruncate(journal, static_cast<off_t>(length)) != 0) return false;
  if (::pwrite(journal, note.data(), note.size(), static_cast<off_t>(length)) == static_cast<ssize_t>(note.size()) &&
      ::fdatasync(journal) == 0) {
    return true;
  }
  Truncate(journal, static_cast<off_t>(length));
  return false;
}

// One write; a part written is cut off again, so that the log never holds half a run.
bool AppendWhole(int log, const std::string& bytes) {
  struct stat before {};
  if (::fstat(log, &before) != 0) return false;
  ssize_t written = -1;
  do {
    written = ::write(log, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(bytes.size())) return ::fdatasync(log) == 0 || errno == EINVAL;
  if (written > 0) Truncate(log, before.st_size);
  return false;
}

// Removed, or where the folder forbids it, emptied: either way never appended again.
void Discard(int journal, const std::string& path) {
  if (::unlink(path.c_str()) == 0) return;
  Truncate(journal, 0);
  ::fdatasync(journal);
}

// With the log's lock held: the journal's block at the log's end, and the journal gone.
bool AppendLocked(int journal, const std::string& path, const SharedLog& log) {
  std::string lines;
  long long at = -1;
  if (!ReadJournal(journal, lines, at)) return false;
  if (at >= 0 && !log.readable) return false;
  if (!lines.empty() && !LogHolds(log.handle, at, lines)) {
    struct stat before {};
    if (::fstat(log.handle, &before) != 0 || !NoteAppendAt(journal, lines.size(), before.st_size)) return false;
    if (!AppendWhole(log.handle, lines)) {
      Truncate(journal, static_cast<off_t>(lines.size()));  // not begun after all
      return false;
    }
  }
  Discard(journal, path);
  return true;
}

// The file named logName now, opened and locked, and still of that name once locked (an
// editor's save or a move in between leaves the lock on a file nobody will read). False
// when it cannot be had, or when another holds its lock for longer than a write takes.
bool LockNamedLog(const std::string& logName, SharedLog& log) {
  for (int tries = 0; tries < 4; ++tries) {
    log = OpenSharedLog(logName);
    if (log.handle < 0) return false;
    const LockResult lock = LockFile(log.handle, FileLock::Exclusive, true);
    log.locked = lock == LockResult::Held;
    if (lock != LockResult::Busy && StillNamed(log.handle, logName)) return true;
    if (log.locked) UnlockFile(log.handle);
    ::close(log.handle);
    log = SharedLog{};
    if (lock == LockResult::Busy) return false;
  }
  return false;
}

void ReleaseLog(SharedLog& log) {
  if (log.locked) UnlockFile(log.handle);
  ::close(log.handle);
  log = SharedLog{};
}

std::vector<std::string> JournalNames(const std::string& logName, const struct stat& folder) {
  std::vector<std::string> names;
  const std::string path = FolderOf(logName);
  const std::string prefix = PrefixOf(logName);
  DIR* listing = ::opendir(path.empty() ? "." : path.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    struct stat info {};
    if (!IsJournalName(entry->d_name, prefix)) continue;
    const std::string name = path + entry->d_name;
    if (::lstat(name.c_str(), &info) == 0 && CouldBeAJournal(info, folder)) names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

// A dead run's journal, with the log's lock held. A lock that cannot be had is a live
// run's; a journal that cannot be opened for writing could not be removed afterwards,
// and is left to a program that can.
void RecoverOne(const std::string& path, const struct stat& folder, const SharedLog& log) {
  const int journal = OpenWithoutWaiting(path, O_RDWR | O_NOFOLLOW);
  if (journal < 0) return;
  struct stat info {};
  if (::fstat(journal, &info) == 0 && CouldBeAJournal(info, folder) &&
      LockFile(journal, FileLock::Exclusive, false) == LockResult::Held && StillJournal(journal, path)) {
    AppendLocked(journal, path, log);
  }
  ::close(journal);
}

}  // namespace

int JournalCreate(const std::string& logName, std::string& path) {
  struct stat folder {};
  if (!FolderStatus(logName, folder)) return -1;
  for (int tries = 0; tries < 16; ++tries) {
    path = FolderOf(logName) + PrefixOf(logName) + RandomDigits() + Suffix;
    const int journal = CreateShared(path, O_RDWR, folder);
    if (journal < 0 && errno == EEXIST) continue;
    if (journal < 0) return -1;
    if (JournalCreatedHook != nullptr) JournalCreatedHook(path);
    // Between its creation and its lock a program starting there may take it for a dead
    // run's and remove it: then another is made.
    if (LockFile(journal, FileLock::Exclusive, false) != LockResult::Busy && StillJournal(journal, path)) {
      return journal;
    }
    ::close(journal);
  }
  return -1;
}

bool JournalAppend(int journal, const std::string& path, const std::string& logName) {
  SharedLog log;
  if (!LockNamedLog(logName, log)) return false;
  const bool appended = AppendLocked(journal, path, log);
  ReleaseLog(log);
  return appended;
}

bool LogAppendBlock(const std::string& logName, const std::string& lines) {
  SharedLog log;
  if (!LockNamedLog(logName, log)) return false;
  const bool appended = AppendWhole(log.handle, lines);
  ReleaseLog(log);
  return appended;
}

void JournalsRecover(const std::string& logName) {
  struct stat folder {};
  if (logName.empty() || !FolderStatus(logName, folder)) return;
  const std::vector<std::string> names = JournalNames(logName, folder);
  if (names.empty()) return;
  // A lock held for longer than a write takes: the recovery waits for another start.
  SharedLog log;
  if (!LockNamedLog(logName, log)) return;
  for (const std::string& path : names) RecoverOne(path, folder, log);
  ReleaseLog(log);
}

void SetJournalCreatedHook(void (*hook)(const std::string& path)) {
  JournalCreatedHook = hook;
}
