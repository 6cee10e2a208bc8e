/*
 * Puts the program's global state into a known condition for in-process tests, and runs the real
 * binary as a child process for end-to-end ones. The in-process helpers work on the globals the
 * program itself uses, such as Graph and StartTime, so each start function resets platform and run
 * state before it selects a script. RunTav writes the script and builds the argument and
 * environment lists before it forks; the child then execs while the parent polls for its end.
 * Temporary folders are listed as they are made and removed together at exit.
 */
#include "support/headless.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run_state.h"
#include "platform/script/script.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"

extern char** environ;

namespace {

constexpr int RunTimeoutMs = 120000;

// Runs in the forked child and must not return into the test's code: it ends in execve or in
// _exit, which skips the exit handlers and stdio buffers inherited from the parent. Exit code 127
// tells the parent that the set-up or the exec failed.
[[noreturn]] void RunChild(const std::string& folder, std::vector<std::string>& argv, std::vector<std::string>& envp) {
  const int out = ::open((folder + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open((folder + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) _exit(127);
  ::dup2(out, 1);
  ::dup2(err, 2);
  // execve wants null-terminated arrays of mutable char pointers. These point into the strings of
  // argv and envp, which must therefore stay unchanged until the call.
  std::vector<char*> a;
  for (std::string& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  std::vector<char*> e;
  for (std::string& s : envp) e.push_back(s.data());
  e.push_back(nullptr);
  ::execve(a[0], a.data(), e.data());
  _exit(127);
}

// Polls without blocking, about every 5 ms, so that a hung run can be killed. The limit adds up
// the pauses, not real time, so the wait may last a little over 120 s. After the kill a blocking
// waitpid reaps the child, so no zombie is left. A child ended by signal 11 gives 128 + 11 = 139.
int WaitChild(pid_t child) {
  for (int waited = 0; waited < RunTimeoutMs; waited += 5) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -1;
    const timespec pause{0, 5000000};
    ::nanosleep(&pause, nullptr);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}

}  // namespace

std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& entries) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    // With start position 0, rfind can match only at the beginning of the entry, so this is a
    // prefix test.
    if (eq == std::string::npos || entry.rfind("TAV_", 0) == 0) continue;
    vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Put in last, so that a given entry replaces an inherited one of the same name.
  for (const auto& [name, value] : entries) vars[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

void StartHeadless(const std::string& script, const char* display) {
  ResetPlatform();
  ResetRunState();
  ::setenv("TAV_DISPLAY", display, 1);
  ScriptUseText(script);
  StartGraphics();
}

void StartHeadlessSurfaceOnly(const std::string& script) {
  ResetPlatform();
  ResetRunState();
  ScriptUseText(script);
  OpenSurface(640, 480);
}

void WorkBeganAt(const TimeWords& start) {
  constexpr long long Day = 24LL * 3600 * 1000;
  const long long startMs = ((start.hour * 60LL + start.minute) * 60 + start.second) * 1000 + start.hundredths * 10;
  // Negative when the start lies later in the day than the clock: from 23:59:00 to 00:01:00 gives
  // 60000 - 86340000 = -86280000, and adding a day makes it the true 120000 ms.
  const long long since = ScriptClockMs() - startMs;
  StartTime = start;
  StartMonotonicMs = GetMonotonicMs() - (since < 0 ? since + Day : since);
}

int Pix(int x, int y) {
  return PixelAt(x, y);
}

std::vector<uint8_t> Screen() {
  return Graph.pixels;
}

int ChangesOutside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int x1, int y1,
                   int x2, int y2) {
  const int width = Graph.width > 0 ? Graph.width : 640;
  int count = 0;
  // Only the length both screens share is compared. An index splits into column and row by the
  // width: at 640, index 1290 is x = 10, y = 2.
  for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    if (x < x1 || x > x2 || y < y1 || y > y2) ++count;
  }
  // Pixels that only one of the screens has count as changed, wherever they lie, so screens of
  // different sizes never pass as equal.
  return count + static_cast<int>(before.size() > after.size() ? before.size() - after.size() : after.size() - before.size());
}

namespace {

std::filesystem::path TestShotFolder() {
  const std::filesystem::path folder = std::filesystem::path(TAV_BUILD_DIR) / "test-shots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace

void SaveShot(const std::string& name) {
  WriteScreenPng((TestShotFolder() / (name + ".png")).string());
}

void ShotsIntoTestFolder() {
  ScriptSetShotFolder(TestShotFolder().string());
}

namespace {

// Never destroyed: the list must outlive the exit handler that reads it.
std::vector<std::string>& FoldersToRemove() {
  static auto* folders = new std::vector<std::string>;
  return *folders;
}

// 0 until the first folder is made; no process gets that value from getpid.
pid_t FolderOwner = 0;

// Only the process that made the folders removes them: a child forked by a death test
// ends through exit() too, while its parent still works in them.
void RemoveTempFolders() {
  if (::getpid() != FolderOwner) return;
  std::error_code ignored;
  for (const std::string& folder : FoldersToRemove()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

std::string TempFolder() {
  // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
  // string of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "tav-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return "";
  // Open to every user, so that a test may drop its privileges and still work inside.
  ::chmod(pattern.c_str(), 0777);
  // True for the first folder only, so the exit handler is registered once.
  if (FolderOwner == 0) {
    FolderOwner = ::getpid();
    std::atexit(RemoveTempFolders);
  }
  FoldersToRemove().push_back(pattern);
  return pattern;
}

void EnterFolder(const std::string& path) {
  // Going on in the wrong folder would make a test read and write files elsewhere, so the whole
  // test program stops.
  if (::chdir(path.c_str()) != 0) std::abort();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

int RunTav(const std::string& folder, const std::string& script, const std::vector<std::string>& args,
           const std::map<std::string, std::string>& env) {
  WriteWholeFile(folder + "/script.txt", script);
  std::vector<std::string> argv{TAV_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::map<std::string, std::string> entries{
      {"TAV_SCRIPT", folder + "/script.txt"}, {"TAV_SHOTS", folder}, {"TAV_TONES", folder + "/tones.txt"}};
  // Applied after the defaults, so a test may replace even TAV_SCRIPT, TAV_SHOTS or TAV_TONES.
  for (const auto& [name, value] : env) entries[name] = value;
  std::vector<std::string> envp = ChildEnvironment(entries);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) RunChild(folder, argv, envp);
  return WaitChild(child);
}
