#include "tools/tav_levels/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tools/tav_levels/system_reason.h"

namespace {

constexpr int MaxLinks = 40;        // as the system's own limit on a chain of links
constexpr int TemporaryTries = 100;

std::string Failure(const std::string& what, const std::string& path) {
  return what + " " + path + " (" + FrenchSystemReason(errno) + ")";
}

// A link's text names its file from the link's own folder.
bool FollowLink(std::string& path, std::string& problem) {
  char text[4096];
  const ssize_t length = readlink(path.c_str(), text, sizeof text);
  if (length <= 0 || static_cast<size_t>(length) == sizeof text) {
    problem = Failure("lien symbolique illisible :", path);
    return false;
  }
  const std::string to(text, static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
  return true;
}

// Always a new file: whatever stands at a name already, a file or a planted link, is left
// alone and the next name tried.
int CreateTemporary(const std::string& target, std::string& temporary, std::string& problem) {
  for (int n = 0; n < TemporaryTries; ++n) {
    temporary = target + (n == 0 ? "" : "." + std::to_string(n)) + ".tmp";
    const int handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle >= 0) return handle;
    if (errno != EEXIST) break;
  }
  problem = Failure("impossible de créer", temporary);
  return -1;
}

bool WriteAll(int handle, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(handle, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// The new file keeps the access rights of the one it replaces (a shared folder's level
// stays writable by the colleagues who could write it).
void KeepAccessRights(int handle, const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) fchmod(handle, status.st_mode & 07777);
}

bool Complete(int handle, const std::string& bytes, const std::string& temporary, std::string& problem) {
  const bool written = WriteAll(handle, bytes) && fsync(handle) == 0;
  if (!written) problem = Failure("écriture impossible :", temporary);
  const bool closed = close(handle) == 0;
  if (written && !closed) problem = Failure("écriture impossible :", temporary);
  return written && closed;
}

}  // namespace

bool ResolveOutput(const std::string& path, std::string& target, std::string& problem) {
  target = path;
  for (int hop = 0; hop <= MaxLinks; ++hop) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0) return true;  // to be created
    if (!S_ISLNK(status.st_mode)) return true;
    if (!FollowLink(target, problem)) return false;
  }
  problem = "trop de liens symboliques à la suite : " + path;
  return false;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& problem) {
  std::string target, temporary;
  if (!ResolveOutput(path, target, problem)) return false;
  const int handle = CreateTemporary(target, temporary, problem);
  if (handle < 0) return false;
  KeepAccessRights(handle, target);
  if (!Complete(handle, bytes, temporary, problem)) {
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    problem = Failure("impossible de remplacer", target);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
