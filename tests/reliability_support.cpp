/*
 * Judges the results log and drives the program under test in child processes. The log checker
 * cuts the bytes into CR LF lines and passes them one at a time through a small state machine,
 * whose running points and current run live in a LogReader; the first fault ends the reading. A
 * child is forked either to run the main sequence in this process's own code or to exec the real
 * binary, and one polling wait collects both. The script pipe has to be made, opened once the
 * child has started, fed, then closed. The rest builds click scripts and fills or removes test
 * folders.
 */
#include "reliability_support.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/main_sequence.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "platform/script/script_state.h"
#include "support/headless.h"
#include "support/ordinary_user.h"

extern char** environ;

// ---------------------------------------------------------------------------------------
// The results log.

namespace {

const std::string Rule(78, '\xC4');
// The counter reaches one further down than up, to -32768, which is why the check of a level line
// compares against PointsLimit + 1.
constexpr int PointsLimit = 32767;
// The monkey's and the scripts' names; the name box holds 15 characters.
constexpr size_t NameCells = 15;

// parsed is overwritten even when the answer is false, so callers may use it only after a true.
bool IsLevelLine(const std::string& line, LogLevelLine& parsed) {
  const LogLine read = ReadLogLine(line);
  parsed = {read.level, read.counts};
  return read.kind == LogLineKind::LevelResult && read.counts.minutes >= 0;
}

bool IsTotalsLine(const std::string& line, LogCounts& counts) {
  const LogLine read = ReadLogLine(line);
  counts = read.counts;
  return read.kind == LogLineKind::TotalResult && read.counts.minutes >= 0;
}

bool IsScoreLine(const std::string& line, int& score) {
  const LogLine read = ReadLogLine(line);
  score = read.score;
  return read.kind == LogLineKind::ScoreResult;
}

bool IsHeaderLine(const std::string& line, std::string& name) {
  const LogLine read = ReadLogLine(line);
  name = read.name;
  return read.kind == LogLineKind::Header && name.size() <= NameCells && read.date.year >= 1980;
}

// Lines ended by CR LF; a CR or LF anywhere else, or a last line without its end, is a fault.
std::string SplitLines(const std::string& bytes, std::vector<std::string>& lines) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return "line " + std::to_string(lines.size() + 1) + " is cut: no CR LF at its end";
    const std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) {
      return "line " + std::to_string(lines.size() + 1) + " holds a lone CR or LF";
    }
    lines.push_back(line);
    start = end + 2;
  }
  return "";
}

// Within a level line the points are the level's step times right minus wrong, unless the
// points may have reached their bound on the way.
std::string CheckLevelArithmetic(const LogLevelLine& line, int pointsBefore) {
  // A placement is worth 5 points times the level, so 20 at level 4.
  const int step = 5 * line.level;
  const long moves = static_cast<long>(step) * (line.counts.right + line.counts.wrong);
  // Each placement moves the points by one step at most, bound or no bound.
  if (std::labs(line.counts.points) > moves || std::labs(pointsBefore + line.counts.points) > PointsLimit + 1) {
    return "points " + std::to_string(line.counts.points) + " out of reach of the placements";
  }
  // The furthest the points could have strayed from zero during this level, whatever the order of
  // right and wrong. Only when that stays within the limit must the exact product hold. From
  // -32760 at level 4, one wrong answer gives a reach of 32780, so a line with -8 points passes:
  // the counter stopped at -32768.
  const long reach = std::labs(pointsBefore) + moves;
  if (reach <= PointsLimit && line.counts.points != step * (line.counts.right - line.counts.wrong)) {
    return "points " + std::to_string(line.counts.points) + " are not " + std::to_string(step) + " x (" +
           std::to_string(line.counts.right) + " - " + std::to_string(line.counts.wrong) + ")";
  }
  return "";
}

std::string CheckRunSums(const LogRun& run) {
  LogCounts sum;
  for (const LogLevelLine& l : run.levels) {
    sum.right += l.counts.right;
    sum.wrong += l.counts.wrong;
    sum.points += l.counts.points;
    sum.minutes += l.counts.minutes;
    sum.objects += l.counts.objects;
  }
  // Minutes may differ a little between the level lines and the total, with more room for more
  // lines: 2 minutes for one level, 3 for three. The other sums must match exactly.
  const int rounding = static_cast<int>(run.levels.size() + 1) / 2 + 1;
  if (sum.right != run.total.right || sum.wrong != run.total.wrong || sum.objects != run.total.objects ||
      sum.points != run.total.points || std::abs(sum.minutes - run.total.minutes) > rounding) {
    return "the totals are not the sum of the level lines";
  }
  return "";
}

// What the next line may be. LevelOrNext takes a level line, the guided mark, the blank line that
// opens the closing, or the header of another run.
enum class Expect { Header, HeaderRule, LevelOrNext, Closing };

struct LogReader {
  std::vector<LogRun> runs;
  bool mayBeCut = false;
  Expect expect = Expect::Header;
  int closingStep = 0;
  int points = 0;  // the run's points at the start of the next level line
};

// Steps 1 to 5 are the totals, a blank, the score, a blank and the rule. The sums are compared
// only at the last step, when the totals have been read and no level line can follow.
std::string ReadClosing(LogReader& r, const std::string& line) {
  LogRun& run = r.runs.back();
  const int step = r.closingStep++;
  bool ok = false;
  if (step == 0 || step == 2 || step == 4) ok = line.empty();
  if (step == 1) ok = IsTotalsLine(line, run.total);
  if (step == 3) ok = IsScoreLine(line, run.score);
  if (step == 5) ok = line == Rule;
  if (!ok) return "not the closing line expected";
  if (step == 5) {
    run.complete = true;
    r.expect = Expect::Header;
    return CheckRunSums(run);
  }
  return "";
}

// Takes one line in the current state and returns a fault or an empty string. A line that belongs
// to a later state is handed back to this function after expect has been changed; neither of those
// states hands it on again, so the recursion is one call deep.
std::string ReadLine(LogReader& r, const std::string& line) {
  LogRun next;
  LogLevelLine level;
  switch (r.expect) {
    case Expect::HeaderRule:
      // Set before the test, because a cut header has its next line read again below and that call
      // must already see the new state.
      r.expect = Expect::LevelOrNext;
      if (line == Rule) return "";
      if (!r.mayBeCut) return "the header's rule is missing";
      return ReadLine(r, line);
    case Expect::Closing:
      // In a log that may be cut, a header among the closing lines means the earlier run stopped
      // there; its complete flag is not set and a new run begins.
      if (r.mayBeCut && IsHeaderLine(line, next.name)) {
        r.expect = Expect::Header;
        return ReadLine(r, line);
      }
      return ReadClosing(r, line);
    case Expect::LevelOrNext:
      // A guided run's mark stands right after the header's rule, once.
      if (ReadLogLine(line).kind == LogLineKind::GuidedMark && r.runs.back().levels.empty() &&
          !r.runs.back().guided) {
        r.runs.back().guided = true;
        return "";
      }
      if (IsLevelLine(line, level)) {
        r.runs.back().levels.push_back(level);
        const std::string fault = CheckLevelArithmetic(level, r.points);
        // The level line holds the points won in that level alone, so they are added up here to
        // give the next line its starting value.
        r.points += level.counts.points;
        return fault;
      }
      // A blank line closes the list only after at least one level line. Otherwise it falls
      // through and is tested as a header, like whatever else is not recognised here.
      if (line.empty() && !r.runs.back().levels.empty()) {
        r.expect = Expect::Closing;
        r.closingStep = 1;
        return "";
      }
      [[fallthrough]];
    case Expect::Header:
      if (!IsHeaderLine(line, next.name)) return "not a line of the log";
      r.runs.push_back(next);
      r.expect = Expect::HeaderRule;
      r.points = 0;
      return "";
  }
  return "";
}

}  // namespace

// runs is filled only when the whole log passes; after a fault the caller's vector is left as it
// was.
std::string CheckResultsLog(const std::string& bytes, std::vector<LogRun>* runs, bool runsMayBeCut) {
  std::vector<std::string> lines;
  const std::string cut = SplitLines(bytes, lines);
  if (!cut.empty()) return cut;
  LogReader reader;
  reader.mayBeCut = runsMayBeCut;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string fault = ReadLine(reader, lines[i]);
    if (!fault.empty()) return "line " + std::to_string(i + 1) + ": " + fault + ": [" + lines[i] + "]";
  }
  // A log may end after a level line even in the strict mode, since LevelOrNext is accepted here.
  // A caller that needs a closed run must look at its complete flag as well.
  if (!runsMayBeCut && (reader.expect == Expect::HeaderRule || reader.expect == Expect::Closing)) {
    return "the log ends inside a header or the closing lines";
  }
  if (runs != nullptr) *runs = reader.runs;
  return "";
}

// For "ab\r\ncd\r\n" and a limit of 6, the last CR LF inside the limit is at 2 and "ab\r\n" comes
// back. With a limit of 3 the pair is split, so the result is empty.
std::string WholeLinesWithin(const std::string& bytes, size_t limit) {
  const std::string within = bytes.substr(0, limit);
  const size_t end = within.rfind("\r\n");
  return end == std::string::npos ? "" : within.substr(0, end + 2);
}

// ---------------------------------------------------------------------------------------
// Children.

namespace {

void ClearTavSettings() {
  // The names are collected first, because unsetenv changes the environ array that the loop is
  // walking.
  std::vector<std::string> names;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("TAV_", 0) == 0) names.push_back(entry.substr(0, entry.find('=')));
  }
  for (const std::string& name : names) ::unsetenv(name.c_str());
}

// Runs in the child: its own folder, output and settings.
void PrepareChild(const std::string& folder, const std::string& scriptPath, const ChildOptions& options) {
  const int out = ::open((folder + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  const int err = ::open((folder + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  // _exit leaves without running the exit handlers or flushing the stdio buffers that were
  // inherited from the test process.
  if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) _exit(127);
  ::dup2(out, 1);
  ::dup2(err, 2);
  ClearTavSettings();
  ::setenv("TAV_SCRIPT", scriptPath.c_str(), 1);
  ::setenv("TAV_SHOTS", folder.c_str(), 1);
  // Applied last, so a test's own settings win over the script and shots paths set above.
  for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
}

[[noreturn]] void RunInProcess(const std::string& folder, const std::string& scriptPath, const ChildOptions& options,
                               int report) {
  PrepareChild(folder, scriptPath, options);
  // The fork copied whatever state earlier tests left in this process, so the platform and the run
  // are reset before the program starts.
  ResetPlatform();
  ResetRunState();
  std::vector<const char*> argv{"tav"};
  for (const std::string& a : options.args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const int code = RunProgram(static_cast<int>(argv.size() - 1), argv.data());
  // Only a run that came back tells how far it read; one that ran out of script read it all.
  const std::string said = std::to_string(Scripted.source.lineNumber) + " " + std::to_string(LiveImageBlocks()) + "\n";
  // If the program exits by itself this is not reached: the parent then reads an empty pipe and
  // scriptLines and liveBlocks stay at -1.
  if (::write(report, said.data(), said.size()) < 0) _exit(126);
  ::close(report);
  std::exit(code);
}

// The folder, for this process and its children only, becomes a read-only file system:
// the mount lives in a namespace of its own and ends with the process.
bool MountFolderReadOnly(const std::string& folder) {
  // The order matters. The new namespace comes first, then private propagation so that the mounts
  // do not reach the parent's namespace, then the folder bound onto itself to make it a mount
  // point, which alone can be remounted read-only.
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
         ::chdir(folder.c_str()) == 0;  // the folder as mounted now, not the one beneath
}

[[noreturn]] void ExecBinary(const std::string& program, const std::string& folder, const std::string& scriptPath,
                             const ChildOptions& options) {
  PrepareChild(folder, scriptPath, options);
  if (options.fileSizeLimit >= 0) {
    // The limit as a class account has it, its signal left to the program.
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
  }
  // The output files are already open by now, which a read-only folder would prevent. The mount
  // needs the superuser, so it must also come before the change of user.
  if (options.readOnlyFolder && !MountFolderReadOnly(folder)) _exit(123);
  if (options.ordinaryUser && !BecomeOrdinaryUser()) _exit(125);
  std::vector<std::string> args{program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  // The pointers lead into the strings of args, which must not grow or change from here to execve.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execve(argv[0], argv.data(), environ);
  _exit(127);
}

void WaitForChild(pid_t child, const ChildOptions& options, ChildResult& result) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    rusage usage{};
    // wait4 gives the resource use of this one child along with its status; with WNOHANG it
    // returns 0 while the child still runs.
    const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done == child) {
      // A child ended by a signal is told apart from an ordinary exit: SIGKILL, 9, gives 137.
      // After a timeout this line is not reached and code stays -1.
      result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      result.maxRssKb = usage.ru_maxrss;
      return;
    }
    if (done < 0) return;
    if (result.seconds * 1000.0 > options.timeoutMs) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      result.timedOut = true;
      return;
    }
    const timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
}

// Reads until the end of the pipe, which comes only when every write end is closed; the caller
// must have closed its own first.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n = ::read(fd, buffer, sizeof buffer); n > 0; n = ::read(fd, buffer, sizeof buffer)) {
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

// The probe runs once per process and its answer is kept. A child mounts a temporary folder and
// tries to make a directory in it; only a refusal with EROFS counts as success, so that another
// error is not mistaken for a read-only mount.
std::string ReadOnlyMountUnavailable() {
  static const std::string why = [] {
    const std::string folder = TempFolder();
    const pid_t child = folder.empty() ? -1 : ::fork();
    if (child == 0) {
      const bool mounted = MountFolderReadOnly(folder);
      _exit(mounted && ::mkdir("written", 0755) != 0 && errno == EROFS ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return std::string("no process could be started");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::string();
    return std::string("a read-only mount cannot be made here (it needs the superuser and mount namespaces)");
  }();
  return why;
}

ChildResult RunProgramInChild(const std::string& folder, const std::string& scriptPath, const ChildOptions& options) {
  ChildResult result;
  int report[2];
  if (::pipe(report) != 0) return result;
  // Text still in the stdio buffers would be copied by the fork and written a second time when the
  // child exits.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return result;
  if (child == 0) {
    ::close(report[0]);
    RunInProcess(folder, scriptPath, options, report[1]);
  }
  ::close(report[1]);
  WaitForChild(child, options, result);
  // Reading after the child's end cannot hold it up: its one short line fits in the pipe's buffer.
  const std::string said = ReadAll(report[0]);
  ::close(report[0]);
  if (!said.empty()) std::sscanf(said.c_str(), "%ld %d", &result.scriptLines, &result.liveBlocks);
  result.err = ReadWholeFile(folder + "/stderr.txt");
  return result;
}

int StartBinary(const std::string& folder, const std::string& scriptPath, const ChildOptions& options) {
  // Chosen before the fork: the copy for an ordinary user is made once, by this process.
  const std::string program = options.ordinaryUser ? ProgramForOrdinaryUser() : std::string(TAV_BINARY);
  if (program.empty()) return -1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ExecBinary(program, folder, scriptPath, options);
  return child;
}

ChildResult FinishChild(int pid, const std::string& folder, const ChildOptions& options) {
  ChildResult result;
  // A start that failed gives the default result, with code -1. Of the options only the time limit
  // counts in this half.
  if (pid <= 0) return result;
  WaitForChild(pid, options, result);
  result.err = ReadWholeFile(folder + "/stderr.txt");
  return result;
}

ChildResult RunBinary(const std::string& folder, const std::string& scriptPath, const ChildOptions& options) {
  return FinishChild(StartBinary(folder, scriptPath, options), folder, options);
}

bool MakeScriptPipe(const std::string& folder, ScriptPipe& pipe) {
  pipe.path = folder + "/script.fifo";
  return ::mkfifo(pipe.path.c_str(), 0666) == 0;
}

bool OpenScriptPipe(ScriptPipe& pipe, int pid) {
  // Without a reader a writer's open would block; it is retried until the program opened
  // its end, or given up when the program ended before that.
  ::signal(SIGPIPE, SIG_IGN);
  for (int tries = 0; tries < 60000; ++tries) {
    pipe.fd = ::open(pipe.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // Back to blocking mode, so that Feed waits when the pipe is full instead of failing.
    if (pipe.fd >= 0) return ::fcntl(pipe.fd, F_SETFL, 0) == 0;
    // A child that has ended but was not waited for still answers kill with signal 0, so waitpid
    // is asked too. That call reaps it, and a later FinishChild can then no longer learn its exit
    // code.
    if (::kill(pid, 0) != 0 || ::waitpid(pid, nullptr, WNOHANG) == pid) return false;
    const timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
  return false;
}

bool Feed(ScriptPipe& pipe, const std::string& lines) {
  size_t done = 0;
  while (done < lines.size()) {
    const ssize_t n = ::write(pipe.fd, lines.data() + done, lines.size() - done);
    if (n <= 0) return false;  // the program has ended and closed its end
    // A write may take only part of the text; the loop goes on from the first byte not yet taken.
    done += static_cast<size_t>(n);
  }
  return true;
}

void CloseScriptPipe(ScriptPipe& pipe) {
  if (pipe.fd >= 0) ::close(pipe.fd);
  pipe.fd = -1;
}

bool WaitForFile(const std::string& path, int timeoutMs) {
  // The limit counts pauses of one millisecond, not measured time, so the real wait is somewhat
  // longer. The file only has to exist; its content may still be on its way.
  for (int waited = 0; waited < timeoutMs; ++waited) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) return true;
    const timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Scripts and folders.

namespace {

// Points chosen so that the mouse's 8-pixel cells keep them where they are meant to be.
const char* const ThumbClicks[6] = {"428 72", "510 72", "592 72", "428 148", "510 148", "592 148"};
// Places 1 to 6. Place 5's point is also the OK of the end of the work, place 6's the OK
// under the results.
const char* const PlaceClicks[6] = {"162 276", "282 276", "402 276", "522 276", "320 187", "320 377"};
// Between place 2 and place 3: the OK of the warning, the promotion and the read error.
const char* const DismissClick = "340 245";

}  // namespace

std::string StartLines(int level) {
  // Indexed by level, from 1 to 4; the empty entry 0 only fills the place.
  static const char* const rows[5] = {"", "88 38", "88 62", "88 86", "88 110"};
  return std::string("click 485 370\ntype ELEVE\nkey Enter\nclick ") + rows[level] + "\n";
}

// Six thumbnails on six places, three clicks each: 108 lines.
std::string SweepLines() {
  std::string lines;
  for (const char* thumb : ThumbClicks) {
    for (const char* place : PlaceClicks) {
      lines += std::string("click ") + thumb + "\nclick " + place + "\nclick " + DismissClick + "\n";
    }
  }
  return lines;
}

std::string QuitLines() {
  return std::string("click ") + DismissClick + "\nclick 20 14\nclick 277 235\nclick 320 377\n";
}

std::string FirstLines(const std::string& script, int count) {
  size_t end = 0;
  for (int i = 0; i < count && end != std::string::npos; ++i) end = script.find('\n', end) + 1;
  return script.substr(0, end);
}

std::string WholeRun(const std::string& name) {
  std::string start = StartLines(1);
  start.replace(start.find("type ELEVE"), 10, "type " + name);
  // The two clicks open the level list and choose level 2, the same point as its row in
  // StartLines. Thirty lines of a sweep are ten attempts: the first thumbnail on all six places,
  // the second on four.
  return start + SweepLines() + "click 88 14\nclick 88 62\n" + FirstLines(SweepLines(), 30) + QuitLines();
}

std::string Unlogged(std::string script) {
  const size_t name = script.find("key Enter\n");
  // 10 is the length of "key Enter" with its line end, so the click lands before the choice of
  // level. A script without that line comes back unchanged.
  if (name != std::string::npos) script.insert(name + 10, "click 320 267\n");
  return script;
}

std::string EarlierRun() {
  // The figures must satisfy CheckResultsLog: six right at level 1 are 6 x 5 = 30 points, and the
  // totals repeat the single level line.
  return std::string(" ANCIEN    Vendredi  le  6/3/2026  \x85 10:20 \r\n") + std::string(78, '\xC4') + "\r\n" +
         " Niveau 1   Bon:   6  Mauvais:   0  Points:   30  Temps:    2mn   Nb Objet:  1\r\n\r\n" +
         "  Total :   Bon:   6  Mauvais:   0  Points:   30  Temps:    2mn   Nb Objet:  1\r\n\r\n" +
         "  SCORE :  44\r\n\r\n" + std::string(78, '\xC4') + "\r\n";
}

void CopyBundledLevels(const std::string& folder) {
  for (int k = 1; k <= 4; ++k) {
    const std::string name = "/TAV" + std::to_string(k) + ".NBR";
    // Without an error_code argument a missing level file throws, which stops the test here.
    std::filesystem::copy_file(std::string(TAV_BUILD_DIR) + "/levels" + name, folder + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

void RemoveFolder(const std::string& folder) {
  std::error_code ignored;
  // Entries cannot be removed from a directory its owner may not write to, so the rights come
  // first. Errors are ignored in both steps, and a folder already gone is no failure.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(folder, ignored);
}
