#include "platform/file_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

#ifndef __EMSCRIPTEN__
constexpr auto LongestWait = std::chrono::milliseconds(2000);
constexpr auto LongestPause = std::chrono::milliseconds(50);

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

LockResult TryLock(int handle, short type) {
#ifdef F_OFD_SETLK
  if (SetLock(handle, F_OFD_SETLK, type) == 0) return LockResult::Held;
  if (errno != EINVAL) return errno == EAGAIN || errno == EACCES ? LockResult::Busy : LockResult::Unsupported;
#endif
  // EINVAL above: a system without locks of the open file.
  if (SetLock(handle, F_SETLK, type) == 0) return LockResult::Held;
  return errno == EAGAIN || errno == EACCES ? LockResult::Busy : LockResult::Unsupported;
}

// A lock held by another is tried again after pauses that grow from a millisecond, so
// that a lock held for one write is had at once and a lock held for ever costs no CPU.
LockResult WaitForLock(int handle, short type) {
  const auto end = std::chrono::steady_clock::now() + LongestWait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const LockResult result = TryLock(handle, type);
    if (result != LockResult::Busy || std::chrono::steady_clock::now() >= end) return result;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, LongestPause);
  }
}
#endif

}  // namespace

LockResult LockFile([[maybe_unused]] int handle, [[maybe_unused]] FileLock kind, [[maybe_unused]] bool wait) {
#ifdef __EMSCRIPTEN__
  return LockResult::Held;
#else
  const short type = kind == FileLock::Shared ? F_RDLCK : F_WRLCK;
  return wait ? WaitForLock(handle, type) : TryLock(handle, type);
#endif
}

void UnlockFile([[maybe_unused]] int handle) {
#ifndef __EMSCRIPTEN__
#ifdef F_OFD_SETLK
  if (SetLock(handle, F_OFD_SETLK, F_UNLCK) == 0) return;
#endif
  SetLock(handle, F_SETLK, F_UNLCK);
#endif
}
