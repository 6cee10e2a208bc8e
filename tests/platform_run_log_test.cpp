// A log shared by the runs of several machines: a run's lines wait in a journal of its own
// and reach the log in one piece; a journal left by a run that died is appended once by
// the next start; nothing else in the folder is ever taken for a journal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/run_journal.h"
#include "support/class_pupils.h"
#include "support/folder_test.h"
#include "support/headless.h"
#include "support/ordinary_user.h"

namespace {

const std::string Earlier = " ANCIEN    Vendredi  le  6/3/2026  \x85 10:20 \r\n";

class RunLog : public FolderTest {
 protected:
  // The names in the folder that are not the log.
  std::vector<std::string> Others() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename() != "TAV.BIL") names.push_back(entry.path().filename().string());
    }
    return names;
  }
  std::string Log() const { return ReadWholeFile("TAV.BIL"); }
};

TEST_F(RunLog, LinesWaitInTheJournalAndReachTheLogInOnePiece) {
  WriteWholeFile("TAV.BIL", Earlier);
  TextFile log;
  ASSERT_TRUE(TextFileAppendRun(log, "TAV.BIL"));
  EXPECT_TRUE(TextFileWrite(log, " ELEVE"));
  EXPECT_TRUE(TextFileWriteLine(log, "    Lundi"));
  EXPECT_TRUE(TextFileWriteLine(log, " Niveau 1"));
  EXPECT_EQ(Log(), Earlier);
  const std::vector<std::string> journals = Others();
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(journals[0].rfind("TAV.BIL-", 0), 0u) << journals[0];
  EXPECT_EQ(ReadWholeFile(journals[0]), " ELEVE    Lundi\r\n Niveau 1\r\n") << "each line on disk as it comes";
  EXPECT_TRUE(TextFileClose(log));
  EXPECT_EQ(Log(), Earlier + " ELEVE    Lundi\r\n Niveau 1\r\n");
  EXPECT_TRUE(Others().empty());
}

TEST_F(RunLog, AForcedEndAppendsTheRunWithoutItsHalfLine) {
  TextFile log;
  ASSERT_TRUE(TextFileAppendRun(log, "TAV.BIL"));
  TextFileWriteLine(log, "whole");
  TextFileWrite(log, "half");
  CloseAllFiles();
  EXPECT_EQ(Log(), "whole\r\n");
  EXPECT_TRUE(Others().empty());
}

// A journal whose lock is free is a dead run's: the next start appends it, once. One
// whose note says its append was begun is appended unless the log holds it already (the
// program was killed between the append and the removal).
TEST_F(RunLog, ADeadRunsJournalIsAppendedOnceByTheNextStart) {
  struct Case {
    const char* what;
    std::string log;
    std::string journal;
    std::string after;
  } cases[] = {
      {"no append begun", Earlier, "run\r\n", Earlier + "run\r\n"},
      {"append begun, not done", Earlier, std::string("run\r\n\0", 6) + std::to_string(Earlier.size()),
       Earlier + "run\r\n"},
      {"append done, journal not removed", Earlier + "run\r\n",
       std::string("run\r\n\0", 6) + std::to_string(Earlier.size()), Earlier + "run\r\n"},
      {"empty journal", Earlier, "", Earlier},
  };
  for (const Case& c : cases) {
    WriteWholeFile("TAV.BIL", c.log);
    WriteWholeFile("TAV.BIL-0123456789abcdef.run", c.journal);
    AppendUnfinishedRuns("TAV.BIL");
    EXPECT_EQ(Log(), c.after) << c.what;
    EXPECT_TRUE(Others().empty()) << c.what;
    AppendUnfinishedRuns("TAV.BIL");
    EXPECT_EQ(Log(), c.after) << c.what;
  }
}

// A run killed with SIGKILL, in a process of its own, and the next start.
TEST_F(RunLog, AKilledRunIsAppendedByTheNextStart) {
  WriteWholeFile("TAV.BIL", Earlier);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TextFile log;
    if (!TextFileAppendRun(log, "TAV.BIL") || !TextFileWriteLine(log, "killed")) std::_Exit(1);
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Log(), Earlier);
  AppendUnfinishedRuns("TAV.BIL");
  EXPECT_EQ(Log(), Earlier + "killed\r\n");
  EXPECT_TRUE(Others().empty());
}

// Another program's run, alive, holds its journal's lock: it is not touched.
TEST_F(RunLog, ALiveRunsJournalIsLeftToIt) {
  int started[2];
  int finish[2];
  ASSERT_EQ(::pipe(started), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TextFile log;
    const bool ok = TextFileAppendRun(log, "TAV.BIL") && TextFileWriteLine(log, "alive");
    char byte = ok ? 'y' : 'n';
    if (::write(started[1], &byte, 1) != 1 || ::read(finish[0], &byte, 1) != 1) std::_Exit(2);
    std::_Exit(TextFileClose(log) ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(started[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  AppendUnfinishedRuns("TAV.BIL");
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Others().size(), 1u);
  ASSERT_EQ(::write(finish[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Log(), "alive\r\n");
  EXPECT_TRUE(Others().empty());
}

// Only names of the program's own making are journals, and a link is never followed.
TEST_F(RunLog, NothingElseIsTakenForAJournal) {
  const std::string outside = TempFolder() + "/secret";
  WriteWholeFile(outside, "outside\r\n");
  ASSERT_EQ(::symlink(outside.c_str(), "TAV.BIL-0123456789abcdef.run"), 0);
  ASSERT_EQ(::mkdir("TAV.BIL-00000000000000aa.run", 0755), 0);
  const char* const others[] = {"TAV.BIL-0123456789ABCDEF.run", "TAV.BIL-0123.run", "TAV.BIL-0123456789abcdef.run.old",
                                "OTHER-0123456789abcdef.run", "TAV.BIL-0123456789abcdeg.run"};
  for (const char* name : others) WriteWholeFile(name, "other\r\n");
  WriteWholeFile("TAV.BIL", Earlier);
  AppendUnfinishedRuns("TAV.BIL");
  EXPECT_EQ(Log(), Earlier);
  EXPECT_EQ(Others().size(), 7u);
  EXPECT_EQ(ReadWholeFile(outside), "outside\r\n");
}

// A file of a journal's name far larger than any run writes (here 8 GiB, sparse) is read
// no further than a run's size and left as it is; the next start still appends the real
// dead runs, and ends. In a child whose memory is bounded where the sanitizers allow it.
TEST_F(RunLog, AJournalFarTooBigForARunIsLeftAsItIs) {
  WriteWholeFile("TAV.BIL", Earlier);
  WriteWholeFile("TAV.BIL-0123456789abcdef.run", "dead run\r\n");
  WriteWholeFile("TAV.BIL-00000000000000aa.run", "");
  const off_t huge = off_t{8} << 30;
  ASSERT_EQ(::truncate("TAV.BIL-00000000000000aa.run", huge), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
    const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
    if (::setrlimit(RLIMIT_AS, &memory) != 0) std::_Exit(98);
#endif
    AppendUnfinishedRuns("TAV.BIL");
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Log(), Earlier + "dead run\r\n");
  EXPECT_EQ(std::filesystem::file_size("TAV.BIL-00000000000000aa.run"), static_cast<uintmax_t>(huge));
  EXPECT_EQ(Others(), std::vector<std::string>{"TAV.BIL-00000000000000aa.run"});
}

// The disk is full for the final append: the log stays as it was, the journal stays for
// the next start, and the close says it failed.
TEST_F(RunLog, AFinalAppendThatCannotBeDoneKeepsTheJournal) {
  const std::string before(1000, 'x');
  WriteWholeFile("TAV.BIL", before);
  auto run = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1050, 1050};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(98);
    TextFile log;
    if (!TextFileAppendRun(log, "TAV.BIL")) std::_Exit(97);
    for (int i = 0; i < 3; ++i) TextFileWriteLine(log, std::string(40, 'a'));
    std::_Exit(TextFileClose(log) ? 1 : 0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(Log(), before);
  ASSERT_EQ(Others().size(), 1u);
  AppendUnfinishedRuns("TAV.BIL");
  std::string lines;
  for (int i = 0; i < 3; ++i) lines += std::string(40, 'a') + "\r\n";
  EXPECT_EQ(Log(), before + lines);
  EXPECT_TRUE(Others().empty());
}

// A read-only class folder with a writable log: no journal can be made there, and the
// run's lines wait until its end to reach the log in one piece, so that runs at the same
// time do not mix line by line.
TEST_F(RunLog, InAReadOnlyFolderTheRunReachesAWritableLogInOnePieceAtItsEnd) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  WriteWholeFile("TAV.BIL", Earlier);
  ASSERT_EQ(::chmod("TAV.BIL", 0666), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  auto run = [] {
    if (!BecomeOrdinaryUser()) std::_Exit(99);
    TextFile log;
    if (!TextFileAppendRun(log, "TAV.BIL") || !TextFileWriteLine(log, "straight")) std::_Exit(1);
    const bool held = ReadWholeFile("TAV.BIL") == Earlier;
    std::_Exit(TextFileClose(log) && held ? 0 : 2);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  ::chmod(folder_.c_str(), 0755);
  EXPECT_EQ(Log(), Earlier + "straight\r\n");
  EXPECT_TRUE(Others().empty());
}

// The log's lock, held from another opening of the log (another program's) for a moment:
// the final append waits for it, the log untouched meanwhile, then goes in whole. So it
// is for a run's journal and for the lines a run in a read-only folder holds to its end.
TEST_F(RunLog, TheFinalAppendWaitsForTheLogsLock) {
  struct Case {
    const char* what;
    bool readOnlyFolder;
  };
  for (const Case c : {Case{"journal beside the log", false}, Case{"read-only folder", true}}) {
    if (c.readOnlyFolder && !OrdinaryUserUnavailable().empty()) continue;
    WriteWholeFile("TAV.BIL", Earlier);
    ::chmod("TAV.BIL", 0666);
    if (c.readOnlyFolder) ::chmod(folder_.c_str(), 0555);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (c.readOnlyFolder && !BecomeOrdinaryUser()) std::_Exit(99);
      TextFile log;
      if (!TextFileAppendRun(log, "TAV.BIL") || !TextFileWriteLine(log, "run")) std::_Exit(1);
      char byte = 0;
      if (::read(go[0], &byte, 1) != 1) std::_Exit(2);
      std::_Exit(TextFileClose(log) ? 0 : 3);
    }
    const int held = ::open("TAV.BIL", O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
    ASSERT_EQ(::write(go[1], "y", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(Log(), Earlier) << c.what << ": appended while another held the log's lock";
    ::close(held);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    EXPECT_EQ(Log(), Earlier + "run\r\n") << c.what;
    ::chmod(folder_.c_str(), 0755);
    EXPECT_TRUE(Others().empty()) << c.what;
    ::close(go[0]);
    ::close(go[1]);
  }
}

// A lock held for ever on the log (a pupil's, or a spreadsheet's): the run's end gives up
// after a while and keeps its journal; a start then leaves the recovery for later; once
// the lock is gone the next start appends the run, once.
TEST_F(RunLog, ALockHeldForEverDelaysTheRunToALaterStart) {
  WriteWholeFile("TAV.BIL", Earlier);
  const int held = ::open("TAV.BIL", O_RDONLY);
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
  TextFile log;
  ASSERT_TRUE(TextFileAppendRun(log, "TAV.BIL"));
  ASSERT_TRUE(TextFileWriteLine(log, "run"));
  EXPECT_FALSE(TextFileClose(log));
  EXPECT_EQ(Log(), Earlier);
  EXPECT_EQ(Others().size(), 1u);
  AppendUnfinishedRuns("TAV.BIL");
  EXPECT_EQ(Log(), Earlier);
  EXPECT_EQ(Others().size(), 1u);
  ::close(held);
  AppendUnfinishedRuns("TAV.BIL");
  AppendUnfinishedRuns("TAV.BIL");
  EXPECT_EQ(Log(), Earlier + "run\r\n");
  EXPECT_TRUE(Others().empty());
}

// A program starting just as the run made its journal takes it for a dead run's and
// removes it before the run has its lock: the run makes another, and loses nothing.
TEST_F(RunLog, AJournalRemovedBeforeItsLockIsMadeAgain) {
  static int removed = 0;
  removed = 0;
  SetJournalCreatedHook([](const std::string& path) {
    if (removed++ == 0) ::unlink(path.c_str());
  });
  TextFile log;
  const bool opened = TextFileAppendRun(log, "TAV.BIL");
  SetJournalCreatedHook(nullptr);
  ASSERT_TRUE(opened);
  EXPECT_EQ(removed, 2);
  ASSERT_TRUE(TextFileWriteLine(log, "run"));
  EXPECT_EQ(Others().size(), 1u);
  EXPECT_TRUE(TextFileClose(log));
  EXPECT_EQ(Log(), "run\r\n");
  EXPECT_TRUE(Others().empty());
}

// The teacher tidies up during the lesson: the log removed, saved anew by an editor (a
// new file renamed over it), or moved to an archive. The run's lines go to the file named
// as the log when the run ends; the archive keeps what it had.
TEST_F(RunLog, TheRunGoesToTheFileNamedAsTheLogAtItsEnd) {
  struct Case {
    const char* what;
    void (*tidy)();
    std::string after;
  };
  const Case cases[] = {
      {"removed", [] { ::unlink("TAV.BIL"); }, "run\r\n"},
      {"saved anew", [] {
         WriteWholeFile("TAV.BIL.tmp", Earlier + "edited\r\n");
         ::rename("TAV.BIL.tmp", "TAV.BIL");
       }, Earlier + "edited\r\nrun\r\n"},
      {"moved to an archive", [] { ::rename("TAV.BIL", "archive.bil"); }, "run\r\n"},
  };
  for (const Case& c : cases) {
    ::unlink("archive.bil");
    WriteWholeFile("TAV.BIL", Earlier);
    TextFile log;
    ASSERT_TRUE(TextFileAppendRun(log, "TAV.BIL"));
    ASSERT_TRUE(TextFileWriteLine(log, "run"));
    c.tidy();
    EXPECT_TRUE(TextFileClose(log)) << c.what;
    EXPECT_EQ(Log(), c.after) << c.what;
    if (std::filesystem::exists("archive.bil")) {
      EXPECT_EQ(ReadWholeFile("archive.bil"), Earlier) << c.what;
    }
  }
}

// Two hundred sparse files of a terabyte under journals' names: each judged by its size
// before a byte is read, left as it is, and the real dead run appended. (What it costs a
// start is measured in the benchmarks.)
TEST_F(RunLog, ManyHugeFilesOfJournalsNamesAreLeftUnread) {
  WriteWholeFile("TAV.BIL", Earlier);
  WriteWholeFile("TAV.BIL-0123456789abcdef.run", "dead run\r\n");
  const off_t terabyte = off_t{1} << 40;
  for (int i = 0; i < 200; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "TAV.BIL-%016x.run", 0xa000 + i);
    WriteWholeFile(name, "");
    ASSERT_EQ(::truncate(name, terabyte), 0);
  }
  AppendUnfinishedRuns("TAV.BIL");
  EXPECT_EQ(Log(), Earlier + "dead run\r\n");
  EXPECT_EQ(Others().size(), 200u);
  EXPECT_EQ(std::filesystem::file_size("TAV.BIL-000000000000a000.run"), static_cast<uintmax_t>(terabyte));
}

// A log the pupils may write but not read (mode 622) cannot show whether a begun append
// reached it: a run there keeps no journal, and a journal whose append was begun is left
// as it is rather than appended twice; one never begun is appended.
TEST_F(RunLog, ALogThatCannotBeReadBackIsNeverAppendedTwice) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  WriteWholeFile("TAV.BIL", Earlier);
  ASSERT_EQ(::chmod("TAV.BIL", 0622), 0);
  ::chmod(folder_.c_str(), 0777);
  const std::string begun = std::string("begun\r\n\0", 8) + std::to_string(Earlier.size());
  WriteWholeFile("TAV.BIL-00000000000000b1.run", begun);
  WriteWholeFile("TAV.BIL-00000000000000b2.run", "never begun\r\n");
  ::chmod("TAV.BIL-00000000000000b1.run", 0666);
  ::chmod("TAV.BIL-00000000000000b2.run", 0666);
  auto run = [] {
    if (!BecomeOrdinaryUser()) std::_Exit(99);
    AppendUnfinishedRuns("TAV.BIL");
    TextFile log;
    if (!TextFileAppendRun(log, "TAV.BIL") || !TextFileWriteLine(log, "run")) std::_Exit(1);
    size_t journals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) journals += entry.path().extension() == ".run";
    std::_Exit(journals == 1 && TextFileClose(log) ? 0 : 2);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(Log(), Earlier + "never begun\r\nrun\r\n");
  EXPECT_EQ(Others(), std::vector<std::string>{"TAV.BIL-00000000000000b1.run"});
  EXPECT_EQ(ReadWholeFile("TAV.BIL-00000000000000b1.run"), begun);
}

// Twelve runs at once by three pupils in a read-only folder with a writable log, their
// lines coming turn about: each run's lines stand together in the log.
TEST_F(RunLog, OverlappingRunsInAReadOnlyFolderKeepEachRunTogether) {
  if (const std::string why = PupilsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  WriteWholeFile("TAV.BIL", Earlier);
  ASSERT_EQ(::chmod("TAV.BIL", 0666), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  const Pupil pupils[] = {PupilA, PupilB, PupilC};
  std::vector<pid_t> children;
  for (int run = 0; run < 12; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!BecomePupil(pupils[run % 3])) std::_Exit(99);
      TextFile log;
      if (!TextFileAppendRun(log, "TAV.BIL")) std::_Exit(1);
      for (int line = 0; line < 8; ++line) {
        TextFileWriteLine(log, "run " + std::to_string(run) + " line " + std::to_string(line));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      std::_Exit(TextFileClose(log) ? 0 : 2);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::chmod(folder_.c_str(), 0755);
  const std::string log = Log();
  ASSERT_EQ(log.compare(0, Earlier.size(), Earlier), 0);
  std::vector<std::string> lines;
  for (size_t at = Earlier.size(); at < log.size();) {
    const size_t end = log.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(log.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 96u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string run = lines[i].substr(0, lines[i].find(" line"));
    EXPECT_EQ(lines[i], run + " line " + std::to_string(i % 8)) << "line " << i << " out of its run's block";
    if (i % 8 != 0) {
      EXPECT_EQ(run, lines[i - 1].substr(0, lines[i - 1].find(" line")));
    }
  }
}

}  // namespace
