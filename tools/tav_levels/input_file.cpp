#include "tools/tav_levels/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::string TooBig(uint64_t bytes) {
  const uint64_t mega = uint64_t{1} << 20;
  return "fichier trop gros (" + std::to_string((bytes + mega - 1) / mega) + " Mo, " +
         std::to_string(InputByteLimit / mega) + " Mo au plus)";
}

bool Ordinary(const struct stat& status, std::string& problem) {
  if (!S_ISREG(status.st_mode)) {
    problem = "pas un fichier ordinaire (dossier, tube ou périphérique)";
    return false;
  }
  if (static_cast<uint64_t>(status.st_size) > InputByteLimit) {
    problem = TooBig(static_cast<uint64_t>(status.st_size));
    return false;
  }
  return true;
}

// The file may grow while it is read: the bound holds for what is read, not for its size.
bool ReadBounded(int handle, std::string& bytes, std::string& problem) {
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = read(handle, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = "erreur de lecture";
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<size_t>(got) > InputByteLimit) {
      problem = TooBig(bytes.size() + static_cast<size_t>(got));
      return false;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace

bool ReadInputFile(const std::string& path, std::string& bytes, std::string& problem) {
  bytes.clear();
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    problem = "fichier introuvable ou illisible";
    return false;
  }
  if (!Ordinary(status, problem)) return false;
  bytes.reserve(static_cast<size_t>(status.st_size));
  // Not blocking: should a pipe take the file's place meanwhile, its opening does not wait.
  const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) {
    problem = "fichier introuvable ou illisible";
    return false;
  }
  const bool read = fstat(handle, &status) == 0 && Ordinary(status, problem) && ReadBounded(handle, bytes, problem);
  if (!read && problem.empty()) problem = "erreur de lecture";
  close(handle);
  if (!read) bytes.clear();
  return read;
}
