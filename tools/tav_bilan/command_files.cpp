/*
 * Reads the command's files and decides whether an output path may be overwritten. Both readers
 * open through OpenOrdinary and must close the descriptor it gives them. ReadLogFile pushes pieces
 * into a LogFeed between StartResultsLog and EndResultsLog, while ReadFileStart takes just a
 * prefix, which MayWriteReport compares with a mark.
 */
#include "tools/tav_bilan/command_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

constexpr size_t PieceBytes = 1 << 20;

// Rounds up, so that a file one byte over the 1024 Mo limit is shown as 1025 Mo and not as equal
// to the limit.
std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " Mo"; }

std::string TooBig(uint64_t bytes) {
  return "fichier trop gros (" + Megabytes(bytes) + ", " + std::to_string(LogByteLimit >> 20) + " Mo au plus)";
}

// Not blocking: a pipe put in the log's place does not hold the command at its opening.
int OpenOrdinary(const std::string& path, struct stat& status, std::string& problem) {
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    problem = "lecture impossible";
    return -1;
  }
  // The type is checked on the open descriptor, not on the path, so the file checked is the one
  // that will be read.
  if (fstat(handle, &status) == 0 && S_ISREG(status.st_mode)) return handle;
  problem = "lecture impossible : pas un fichier ordinaire (dossier, tube ou périphérique)";
  close(handle);
  return -1;
}

// The file may grow while it is read: the bound holds for what is read, not its size.
bool FeedPieces(int handle, LogFeed& feed, std::string& problem) {
  std::vector<char> piece(PieceBytes);
  uint64_t total = 0;
  for (;;) {
    const ssize_t got = read(handle, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return problem = "erreur de lecture", false;
    if (got == 0) return true;
    total += static_cast<uint64_t>(got);
    // Tested before the piece is fed: the piece that crosses the limit is dropped whole, and the
    // earlier ones stay in the reading.
    if (total > LogByteLimit) return problem = TooBig(total) + " : la suite n'est pas lue", false;
    FeedResultsLog(feed, std::string_view(piece.data(), static_cast<size_t>(got)));
  }
}

}  // namespace

bool ReadLogFile(const std::string& path, LogReading& reading, std::string& problem) {
  struct stat status {};
  const int handle = OpenOrdinary(path, status, problem);
  if (handle < 0) return false;
  if (static_cast<uint64_t>(status.st_size) > LogByteLimit) {
    close(handle);
    return problem = "lecture impossible : " + TooBig(static_cast<uint64_t>(status.st_size)), false;
  }
  LogFeed feed = StartResultsLog(path, reading);
  const bool read = FeedPieces(handle, feed, problem);
  close(handle);
  // Needed after a failed read too: it reports a line left unfinished as cut and hands over the
  // last run.
  EndResultsLog(feed);
  return read;
}

bool ReadFileStart(const std::string& path, size_t count, std::string& bytes) {
  struct stat status {};
  std::string problem;
  const int handle = OpenOrdinary(path, status, problem);
  if (handle < 0) return false;
  bytes.assign(count, '\0');
  size_t done = 0;
  while (done < count) {
    const ssize_t got = read(handle, bytes.data() + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(handle);
  bytes.resize(done);
  return true;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code e;
  // With the error code, a path that does not exist gives false instead of an exception.
  return !a.empty() && !b.empty() && (a == b || std::filesystem::equivalent(a, b, e));
}

bool MayWriteReport(const std::string& path, const std::string& mark, const std::vector<std::string>& logs,
                    std::string& problem) {
  for (const std::string& log : logs)
    if (SameFile(path, log)) return problem = "c'est un des journaux lus : il n'est pas remplacé", false;
  std::error_code e;
  if (!std::filesystem::exists(path, e)) return true;
  std::string start;
  // A file shorter than the mark gives a shorter start, so it does not match and is kept.
  if (ReadFileStart(path, mark.size(), start) && start == mark) return true;
  problem = "ce fichier existe et n'est pas un bilan de ce genre : il n'est pas remplacé";
  return false;
}
