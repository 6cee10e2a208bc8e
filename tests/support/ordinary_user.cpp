/*
 * Moves a root process over to the user nobody and finds out beforehand whether that will work.
 * OrdinaryUserUnavailable looks the user up, has the program copied and lets a forked child try
 * the change, so the calling process keeps its own identity. Its answer and the path of the copy
 * are kept in function statics, so that work is done once per process.
 */
#include "support/ordinary_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/headless.h"

namespace {

bool IsSuperuser() { return ::geteuid() == 0; }

bool NobodyIds(uid_t& uid, gid_t& gid) {
  const passwd* nobody = ::getpwnam("nobody");
  // An entry with user id 0 is refused, since switching to it would leave the process a superuser.
  if (nobody == nullptr || nobody->pw_uid == 0) return false;
  uid = nobody->pw_uid;
  gid = nobody->pw_gid;
  return true;
}

// The folder of the copy is the superuser's and not writable by others: nobody can run
// the program but not change it.
std::string CopyProgram() {
  const std::string folder = TempFolder();
  if (folder.empty() || ::chmod(folder.c_str(), 0755) != 0) return "";
  const std::string copy = folder + "/tav";
  std::error_code failed;
  std::filesystem::copy_file(TAV_BINARY, copy, failed);
  if (failed || ::chmod(copy.c_str(), 0755) != 0) return "";
  return copy;
}

// What keeps nobody from doing the test's work, tried in a child that becomes nobody.
std::string ProbeNobody(const std::string& program) {
  const std::string folder = TempFolder();
  if (folder.empty()) return "no temporary folder could be made";
  const pid_t child = ::fork();
  if (child < 0) return "no process could be started";
  if (child == 0) {
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test process; its code tells the parent which step failed.
    if (!BecomeOrdinaryUser()) _exit(1);
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) _exit(2);
    _exit(::access(program.c_str(), X_OK) == 0 ? 0 : 3);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the probe as nobody did not end";
  switch (WEXITSTATUS(status)) {
    case 0: return "";
    case 1: return "the superuser here may not change its user (no setuid privilege)";
    case 2: return "nobody cannot work in the temporary folder " + folder;
    default: return "nobody cannot run the program's copy " + program;
  }
}

}  // namespace

std::string OrdinaryUserUnavailable() {
  if (!IsSuperuser()) return "";
  static const std::string why = [] {
    uid_t uid = 0;
    gid_t gid = 0;
    if (!NobodyIds(uid, gid)) return std::string("there is no user nobody to run the test as");
    const std::string program = ProgramForOrdinaryUser();
    if (program.empty()) return std::string("the program could not be copied where nobody can run it");
    return ProbeNobody(program);
  }();
  return why;
}

bool BecomeOrdinaryUser() {
  if (!IsSuperuser()) return true;
  uid_t uid = 0;
  gid_t gid = 0;
  // The order matters: dropping the extra groups and changing the group need the privilege that
  // setuid gives up. Called by root, setuid replaces the real and saved ids too, so there is no
  // way back.
  return NobodyIds(uid, gid) && ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

bool ActAsOrdinaryUser() {
  if (!IsSuperuser()) return true;
  uid_t uid = 0;
  gid_t gid = 0;
  // The group goes first, while the effective user may still change it. The real user id stays 0,
  // which ActAsSuperuserAgain relies on.
  return NobodyIds(uid, gid) && ::setegid(gid) == 0 && ::seteuid(uid) == 0;
}

bool ActAsSuperuserAgain() {
  // The real user id is asked, because after ActAsOrdinaryUser the effective one is nobody's and
  // would end the call with nothing restored.
  if (::getuid() != 0) return true;
  return ::seteuid(0) == 0 && ::setegid(0) == 0;
}

std::string ProgramForOrdinaryUser() {
  if (!IsSuperuser()) return TAV_BINARY;
  static const std::string copy = CopyProgram();
  return copy;
}
