#include "tools/tav_levels/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "tools/tav_levels/french_numbers.h"

namespace {

// In Mo to a tenth ("3072", "4,6"): a size rounded up, a bound down, so that a file
// refused never shows as no larger than the bound.
std::string Megabytes(uint64_t bytes, bool up) {
  const double tenths = static_cast<double>(bytes) / (1 << 20) * 10;
  std::string shown = Tenths((up ? std::ceil(tenths) : std::floor(tenths)) / 10);
  if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ",0") == 0) shown.resize(shown.size() - 2);
  return shown;
}

std::string TooBig(uint64_t bytes, uint64_t limit) {
  return "fichier trop gros (" + Megabytes(bytes, true) + " Mo, " + Megabytes(limit, false) + " Mo au plus)";
}

bool Ordinary(const struct stat& status, uint64_t limit, std::string& problem) {
  if (!S_ISREG(status.st_mode)) {
    problem = "pas un fichier ordinaire (dossier, tube ou périphérique)";
    return false;
  }
  if (static_cast<uint64_t>(status.st_size) > limit) {
    problem = TooBig(static_cast<uint64_t>(status.st_size), limit);
    return false;
  }
  return true;
}

// The file may grow while it is read: the bound holds for what is read, not for its size.
bool ReadBounded(int handle, uint64_t limit, std::string& bytes, std::string& problem) {
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = read(handle, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = "erreur de lecture";
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<size_t>(got) > limit) {
      problem = TooBig(bytes.size() + static_cast<size_t>(got), limit);
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace

bool ReadInputFile(const std::string& path, uint64_t limit, std::string& bytes, std::string& problem) {
  bytes.clear();
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    problem = "fichier introuvable ou illisible";
    return false;
  }
  if (!Ordinary(status, limit, problem)) return false;
  bytes.reserve(static_cast<size_t>(status.st_size));
  // Not blocking: should a pipe take the file's place meanwhile, its opening does not wait.
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    problem = "fichier introuvable ou illisible";
    return false;
  }
  const bool read =
      fstat(handle, &status) == 0 && Ordinary(status, limit, problem) && ReadBounded(handle, limit, bytes, problem);
  if (!read && problem.empty()) problem = "erreur de lecture";
  close(handle);
  if (!read) bytes.clear();
  return read;
}
