// Whole-file locks that other machines see too: fcntl record locks, which network file
// systems (NFS) honour, unlike flock on some of their versions. Where the system offers
// them, the locks belong to the open file, not to the process, so that no other opening
// of the same file by the program can let them go. Where there are no locks (a web page's
// in-memory files) taking one always succeeds.
#pragma once

enum class FileLock { Shared, Exclusive };

enum class LockResult {
  Held,
  Busy,        // another holds a lock in the way (for longer than the wait)
  Unsupported  // the file system has no locks: there is nothing to wait for
};

// Without wait, Busy at once when another holds a lock in the way. With wait, tries for
// about two seconds: any pupil who may read a shared file may also lock it, on purpose or
// with a spreadsheet left open, and no program of the class may wait on that for ever.
LockResult LockFile(int handle, FileLock kind, bool wait);
void UnlockFile(int handle);
