// A class folder is shared by pupils who are strangers to one another: each logs in with
// an account of their own, any of them may leave a link, a hard link or a pipe under a
// name the program uses, and every one of them must be able to append to the results log
// and to take up the journal of another's run. Used by platform/run_journal.cpp.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// The folder part of a file name, with its final slash; "" for the current folder.
std::string FolderOf(const std::string& name);
// The status of the folder that holds name; false when it cannot be had.
bool FolderStatus(const std::string& name, struct stat& folder);

// Opens without ever waiting at the open (a pipe in a file's place would hold an open for
// writing for ever); the file is then used in the ordinary, blocking way. -1 on failure.
int OpenWithoutWaiting(const std::string& path, int flags);
// Creates path exclusively, never through a link, with the rights its folder's users
// need: group-writable and of the folder's group in a group-writable folder, writable by
// all in a world-writable one, the umask's alone in a folder of one user's.
int CreateShared(const std::string& path, int flags, const struct stat& folder);

// A file owned by this user or by the folder's owner: no other pupil can have laid it
// there as a trap (the rule the kernel applies to links in shared folders).
bool OwnedByUserOrFolderOwner(uid_t owner, const struct stat& folder);
// A file whose owner could have made it in the folder.
bool CouldHaveMadeThere(uid_t owner, const struct stat& folder);

struct SharedLog {
  int handle = -1;       // open for appending; -1: the log cannot be had
  bool readable = false; // what the log holds can be read back
  bool locked = false;
};

// The shared log opened for appending, created when absent. A link at its name is
// followed only when it is the user's or the folder owner's, and never to create a file;
// only a regular file is a log, and one of several names only when it is the user's or
// the folder owner's.
SharedLog OpenSharedLog(const std::string& name);
// The name leads to the opened file still: no other program has removed or replaced it.
bool StillNamed(int handle, const std::string& name);
