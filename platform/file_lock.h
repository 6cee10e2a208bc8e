// Whole-file locks that other machines see too: fcntl record locks, which network file
// systems (NFS) honour, unlike flock on some of their versions. Where the system offers
// them, the locks belong to the open file, not to the process, so that no other opening
// of the same file by the program can let them go. Where there are no locks (a web page's
// in-memory files) taking one always succeeds.
#pragma once

enum class FileLock { Shared, Exclusive };

// True when the lock is held. With wait, blocks until it can be had; without, false at
// once when another holds a lock in the way.
bool LockFile(int handle, FileLock kind, bool wait);
void UnlockFile(int handle);
