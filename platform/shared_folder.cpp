#include "platform/shared_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

SharedLog OpenInPlace(const std::string& path, int extra) {
  SharedLog log;
  log.readable = true;
  log.handle = OpenWithoutWaiting(path, O_RDWR | O_APPEND | extra);
  // A log the pupils may only write to (mode 622) keeps their results from one another.
  if (log.handle < 0 && errno == EACCES) {
    log.readable = false;
    log.handle = OpenWithoutWaiting(path, O_WRONLY | O_APPEND | extra);
  }
  return log;
}

// Where the link at name leads, when it may be followed. The link is read through the
// very opening whose owner is checked, so that it cannot be swapped in between.
bool TrustedLinkTarget(const std::string& name, const struct stat& folder, std::string& target) {
  char buffer[4096];
  ssize_t length = -1;
  struct stat link {};
#ifdef O_PATH
  const int handle = ::open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return false;
  if (::fstat(handle, &link) == 0 && S_ISLNK(link.st_mode) && OwnedByUserOrFolderOwner(link.st_uid, folder)) {
    length = ::readlinkat(handle, "", buffer, sizeof buffer);
  }
  ::close(handle);
#else
  if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && OwnedByUserOrFolderOwner(link.st_uid, folder)) {
    length = ::readlink(name.c_str(), buffer, sizeof buffer);
  }
#endif
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer)) return false;
  target.assign(buffer, static_cast<size_t>(length));
  if (target[0] != '/') target = FolderOf(name) + target;
  return true;
}

// The existing file at name, or through a trusted link; handle -1 with errno ENOENT when
// there is nothing at the name.
SharedLog OpenExisting(const std::string& name, const struct stat& folder) {
  SharedLog log = OpenInPlace(name, O_NOFOLLOW);
  if (log.handle >= 0 || errno != ELOOP) return log;
  std::string target;
  if (!TrustedLinkTarget(name, folder, target)) {
    errno = EPERM;
    return SharedLog{};
  }
  log = OpenInPlace(target, 0);  // no O_CREAT: a link that leads nowhere makes nothing
  if (log.handle < 0 && errno == ENOENT) errno = EPERM;
  return log;
}

bool IsAcceptableLog(int handle, const struct stat& folder) {
  struct stat info {};
  return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) &&
         (info.st_nlink <= 1 || OwnedByUserOrFolderOwner(info.st_uid, folder));
}

}  // namespace

std::string FolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

bool FolderStatus(const std::string& name, struct stat& folder) {
  const std::string path = FolderOf(name);
  return ::stat(path.empty() ? "." : path.c_str(), &folder) == 0;
}

int OpenWithoutWaiting(const std::string& path, int flags) {
  int handle = -1;
  do {
    handle = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return -1;
  const int status = ::fcntl(handle, F_GETFL);
  if (status != -1) ::fcntl(handle, F_SETFL, status & ~O_NONBLOCK);
  return handle;
}

int CreateShared(const std::string& path, int flags, const struct stat& folder) {
  // The rights are given at the creation itself: another pupil's program opening the file
  // a moment later must not find it closed to them.
  const mode_t mask = ::umask(0);
  mode_t mode = 0666 & ~mask;
  if ((folder.st_mode & S_IWGRP) != 0) mode |= 0660;
  if ((folder.st_mode & S_IWOTH) != 0) mode |= 0666;
  int handle = -1;
  do {
    handle = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
  } while (handle < 0 && errno == EINTR);
  ::umask(mask);
  if (handle < 0) return -1;
  // Outside a setgid folder a new file takes the pupil's own group, which no classmate is
  // in; a member of the folder's group may give it that group. A pupil who is none keeps
  // the file of their own group, as any program would make it.
  struct stat info {};
  if ((folder.st_mode & S_IWGRP) != 0 && ::fstat(handle, &info) == 0 && info.st_gid != folder.st_gid) {
    [[maybe_unused]] const int given = ::fchown(handle, static_cast<uid_t>(-1), folder.st_gid);
  }
  const int status = ::fcntl(handle, F_GETFL);
  if (status != -1) ::fcntl(handle, F_SETFL, status & ~O_NONBLOCK);
  return handle;
}

bool OwnedByUserOrFolderOwner(uid_t owner, const struct stat& folder) {
  return owner == ::geteuid() || owner == folder.st_uid;
}

bool CouldHaveMadeThere(uid_t owner, const struct stat& folder) {
  return OwnedByUserOrFolderOwner(owner, folder) || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

SharedLog OpenSharedLog(const std::string& name) {
  struct stat folder {};
  if (name.empty() || !FolderStatus(name, folder)) return SharedLog{};
  for (int tries = 0; tries < 3; ++tries) {
    SharedLog log = OpenExisting(name, folder);
    if (log.handle < 0 && errno == ENOENT) {
      log.readable = true;
      log.handle = CreateShared(name, O_RDWR | O_APPEND, folder);
      if (log.handle < 0 && errno == EEXIST) continue;  // made by another program meanwhile
    }
    if (log.handle >= 0 && !IsAcceptableLog(log.handle, folder)) {
      ::close(log.handle);
      log.handle = -1;
    }
    return log;
  }
  return SharedLog{};
}

bool StillNamed(int handle, const std::string& name) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(handle, &opened) == 0 && opened.st_nlink > 0 && ::stat(name.c_str(), &named) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}
