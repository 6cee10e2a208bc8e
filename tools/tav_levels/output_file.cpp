#include "tools/tav_levels/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <random>

#include "tools/tav_levels/system_reason.h"

namespace {

constexpr int MaxLinks = 40;  // as the system's own limit on a chain of links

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

constexpr int TemporaryTries = 16;
constexpr int RandomDigits = 16;
// A write of the largest level or sheet takes seconds; a temporary untouched for a day was
// left by a run that ended without removing it.
constexpr time_t StaleSeconds = 24 * 60 * 60;

std::string RandomPart() {
  unsigned char bytes[RandomDigits / 2] = {};
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  static const char digits[] = "0123456789abcdef";
  std::string part;
  for (const unsigned char b : bytes) part += std::string{digits[b >> 4], digits[b & 15]};
  return part;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only a plain file of the running user, not linked elsewhere, and long untouched: in a
// shared folder a colleague's write in progress, or anyone's file under such a name, is
// never removed.
bool IsStaleLeftover(int folder, const char* name) {
  struct stat status {};
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISREG(status.st_mode) && status.st_uid == geteuid() && status.st_nlink == 1 &&
         status.st_mtime + StaleSeconds < std::time(nullptr);
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string folderPath = FolderOf(target), targetName = NameOf(target);
  DIR* folder = opendir(folderPath.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder))
    if (IsOwnTemporaryName(targetName, entry->d_name) && IsStaleLeftover(dirfd(folder), entry->d_name))
      unlinkat(dirfd(folder), entry->d_name, 0);
  closedir(folder);
}

// Always a new file: whatever stands at a name already, a file or a planted link, is left
// alone and another random name tried.
int CreateTemporary(const std::string& target, std::string& temporary, std::string& problem) {
  for (int n = 0; n < TemporaryTries; ++n) {
    temporary = target + "." + RandomPart() + ".tmp";
    const int handle = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle >= 0) return handle;
    if (errno != EEXIST) break;
  }
  problem = Failure("impossible de créer", temporary);
  return -1;
}

bool WriteAll(int handle, std::string_view bytes) {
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

bool IsHex(const std::string& text) {
  return text.size() == RandomDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool IsSmallNumber(const std::string& text) {
  return !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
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

bool IsOwnTemporaryName(const std::string& targetName, const std::string& name) {
  const std::string lead = targetName + ".", tail = ".tmp";
  if (name == targetName + tail) return true;  // an older version's first name
  if (name.size() <= lead.size() + tail.size() || name.compare(0, lead.size(), lead) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string middle = name.substr(lead.size(), name.size() - lead.size() - tail.size());
  return IsHex(middle) || IsSmallNumber(middle);
}

bool OpenOutputFile(const std::string& path, OutputFile& out, std::string& problem) {
  out = OutputFile{};
  if (!ResolveOutput(path, out.target, problem)) return false;
  RemoveStaleTemporaries(out.target);
  out.handle = CreateTemporary(out.target, out.temporary, problem);
  if (out.handle < 0) return false;
  KeepAccessRights(out.handle, out.target);
  return true;
}

bool WriteOutputPiece(OutputFile& out, std::string_view bytes, std::string& problem) {
  if (WriteAll(out.handle, bytes)) return true;
  problem = Failure("écriture impossible :", out.temporary);
  return false;
}

void AbandonOutputFile(OutputFile& out) {
  if (out.handle >= 0) close(out.handle);
  if (!out.temporary.empty()) unlink(out.temporary.c_str());
  out = OutputFile{};
}

bool FinishOutputFile(OutputFile& out, std::string& problem) {
  const bool written = fsync(out.handle) == 0;
  if (!written) problem = Failure("écriture impossible :", out.temporary);
  const bool closed = close(out.handle) == 0;
  out.handle = -1;
  if (written && !closed) problem = Failure("écriture impossible :", out.temporary);
  if (written && closed && rename(out.temporary.c_str(), out.target.c_str()) == 0) return true;
  if (written && closed) problem = Failure("impossible de remplacer", out.target);
  AbandonOutputFile(out);
  return false;
}

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& problem) {
  OutputFile out;
  if (!OpenOutputFile(path, out, problem)) return false;
  if (WriteOutputPiece(out, bytes, problem)) return FinishOutputFile(out, problem);
  AbandonOutputFile(out);
  return false;
}
