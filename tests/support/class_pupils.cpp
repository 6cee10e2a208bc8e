/*
 * Runs the program under another user's ids, so that file permissions apply to it as they would to
 * that user. The parent, still superuser, prepares the home, script and environment, then forks;
 * the child gives up its rights, redirects its output into the home and executes the program. The
 * parent then polls for the exit code. Homes are remembered per uid for the life of the process,
 * so successive runs of one pupil share a folder.
 */
#include "support/class_pupils.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/headless.h"
#include "support/ordinary_user.h"

namespace {

std::vector<std::string> PupilEnvironment(const Pupil& pupil, const std::string& script,
                                          const std::map<std::string, std::string>& env) {
  const std::string home = HomeOf(pupil);
  std::map<std::string, std::string> entries{
      {"HOME", home}, {"TAV_SCRIPT", script}, {"TAV_SHOTS", home}, {"TAV_TONES", home + "/tones.txt"}};
  // The caller's entries go in last and replace the defaults of the same name.
  for (const auto& [name, value] : env) entries[name] = value;
  return ChildEnvironment(entries);
}

[[noreturn]] void RunProgram(const Pupil& pupil, const std::string& folder, std::vector<std::string> envp) {
  // Comes before any file is touched: stderr.txt then belongs to the pupil, and entering the
  // folder is tested against the pupil's own rights.
  if (!BecomePupil(pupil)) _exit(126);
  const std::string home = HomeOf(pupil);
  const int err = ::open((home + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (err < 0 || ::chdir(folder.c_str()) != 0) _exit(127);
  ::dup2(err, 1);
  ::dup2(err, 2);
  std::string program = ProgramForOrdinaryUser();
  char* argv[] = {program.data(), nullptr};
  std::vector<char*> e;
  for (std::string& s : envp) e.push_back(s.data());
  e.push_back(nullptr);
  ::execve(argv[0], argv, e.data());
  _exit(127);
}

}  // namespace

std::string PupilsUnavailable() {
  if (::geteuid() != 0) return "the pupils' accounts need the superuser";
  if (ProgramForOrdinaryUser().empty()) return "the program could not be copied where every user can run it";
  // Tried in a child because the change of user cannot be undone in the test process.
  const pid_t child = ::fork();
  if (child == 0) _exit(BecomePupil(PupilA) ? 0 : 1);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the superuser here may not change its user";
  }
  return "";
}

bool BecomePupil(const Pupil& pupil) {
  const gid_t groups[] = {pupil.gid, ClassGroup};
  ::umask(022);
  // The user id goes last: once it is given up, the process may no longer set its groups.
  return ::setgroups(2, groups) == 0 && ::setgid(pupil.gid) == 0 && ::setuid(pupil.uid) == 0;
}

std::string ClassFolder(mode_t mode) {
  const std::string folder = TempFolder() + "/classe";
  // The mode is set by chmod because mkdir's is cut by the umask: under 022, 02775 would lose the
  // group's write bit.
  if (::mkdir(folder.c_str(), 0700) != 0 || ::chown(folder.c_str(), 0, ClassGroup) != 0 ||
      ::chmod(folder.c_str(), mode) != 0) {
    return "";
  }
  return folder;
}

std::string HomeOf(const Pupil& pupil) {
  static std::map<uid_t, std::string> homes;
  std::string& home = homes[pupil.uid];
  struct stat info {};
  // A home that a test has removed is made anew.
  if (home.empty() || ::stat(home.c_str(), &info) != 0) {
    home = TempFolder() + "/" + pupil.name;
    if (::mkdir(home.c_str(), 0700) != 0 || ::chown(home.c_str(), pupil.uid, pupil.gid) != 0) home.clear();
  }
  return home;
}

int RunAsPupil(const Pupil& pupil, const std::string& folder, const std::string& script,
               const std::map<std::string, std::string>& env) {
  const std::string path = HomeOf(pupil) + "/script.txt";
  WriteWholeFile(path, script);
  if (::chown(path.c_str(), pupil.uid, pupil.gid) != 0) return -1;
  return WaitForPupil(StartAsPupil(pupil, folder, path, env));
}

pid_t StartAsPupil(const Pupil& pupil, const std::string& folder, const std::string& scriptPath,
                   const std::map<std::string, std::string>& env) {
  std::vector<std::string> envp = PupilEnvironment(pupil, scriptPath, env);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) RunProgram(pupil, folder, envp);
  return child;
}

int WaitForPupil(pid_t child) {
  if (child < 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    // A run ended by SIGKILL (9) gives 137.
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}
