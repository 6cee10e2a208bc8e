#include "platform/file_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace {

#ifndef __EMSCRIPTEN__
int SetLock(int handle, int command, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;  // from the start, l_len 0: the whole file, however long it grows
  int result = -1;
  do {
    result = ::fcntl(handle, command, &lock);
  } while (result != 0 && errno == EINTR);
  return result;
}

bool Lock(int handle, short type, bool wait) {
#ifdef F_OFD_SETLK
  if (SetLock(handle, wait ? F_OFD_SETLKW : F_OFD_SETLK, type) == 0) return true;
  if (errno != EINVAL) return false;  // EINVAL: a system without locks of the open file
#endif
  return SetLock(handle, wait ? F_SETLKW : F_SETLK, type) == 0;
}
#endif

}  // namespace

bool LockFile([[maybe_unused]] int handle, [[maybe_unused]] FileLock kind, [[maybe_unused]] bool wait) {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return Lock(handle, kind == FileLock::Shared ? F_RDLCK : F_WRLCK, wait);
#endif
}

void UnlockFile([[maybe_unused]] int handle) {
#ifndef __EMSCRIPTEN__
  Lock(handle, F_UNLCK, false);
#endif
}
