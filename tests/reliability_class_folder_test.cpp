// A class folder as a school has it: every pupil logs in with an account of their own, and
// the folder is the superuser's, of the class's group, mode 2775 (or, set up naively,
// 1777), each pupil's umask 022. The real program runs as each pupil in turn; pupils try
// things on one another (links, hard links, pipes, locks) and must never lose, read or
// change another's work, nor freeze another's program.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "reliability_support.h"
#include "support/class_pupils.h"
#include "support/headless.h"
#include "support/png_file.h"

namespace {

const Pupil Teacher{61010, 61010, "PROF"};
const Pupil Superuser{0, 0, "ROOT"};

struct FolderKind {
  const char* what;
  mode_t mode;
};
const FolderKind Kinds[] = {{"setgid group folder 2775", 02775}, {"world-writable folder 1777", 01777}};

class ClassFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = PupilsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  }
  bool MakeFolder(mode_t mode) {
    folder = ClassFolder(mode);
    if (folder.empty()) return false;
    CopyBundledLevels(folder);
    return true;
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  std::string Log() const { return ReadWholeFile(Path("TAV.BIL")); }
  // The journals beside the log, by name, with what each holds.
  std::vector<std::pair<std::string, std::string>> Journals() const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("TAV.BIL-", 0) != 0) continue;
      // A pipe is not opened: that would wait for a writer.
      found.emplace_back(name, entry.is_regular_file() && !entry.is_symlink() ? ReadWholeFile(entry.path().string()) : "?");
    }
    return found;
  }
  std::vector<std::string> Names(const std::string& log) const {
    std::vector<LogRun> runs;
    const std::string fault = CheckResultsLog(log, &runs, true);
    EXPECT_EQ(fault, "") << log;
    std::vector<std::string> names;
    for (const LogRun& run : runs) names.push_back(run.name + (run.complete ? "" : " (coupé)"));
    return names;
  }
  // The pupil's whole run; with told, the OK of the box that says the log is out. The
  // screen after the name is kept, to see whether that box is there.
  static std::string Run(const Pupil& pupil, bool told = false) {
    std::string script = told ? Unlogged(WholeRun(pupil.name)) : WholeRun(pupil.name);
    script.insert(script.find("key Enter\n") + 10, "shot after-name\n");
    return script;
  }
  // The box's warning disc, yellow, on the screen after the name.
  static bool Told(const Pupil& pupil) {
    const RgbImage image = ReadRgbPng(HomeOf(pupil) + "/after-name.png");
    if (image.rgb.empty()) return false;
    const uint8_t* disc = &image.rgb[3 * (170 * static_cast<size_t>(image.width) + 223)];
    return disc[0] > 200 && disc[1] > 200 && disc[2] < 100;
  }
  // The pupil's run stopped by SIGKILL in the middle of its first object.
  void KilledRun(const Pupil& pupil) {
    ScriptPipe pipe;
    ::unlink((HomeOf(pupil) + "/script.fifo").c_str());
    ASSERT_TRUE(MakeScriptPipe(HomeOf(pupil), pipe));
    const std::string shot = HomeOf(pupil) + "/before-kill.png";
    std::filesystem::remove(shot);
    const pid_t child = StartAsPupil(pupil, folder, pipe.path);
    ASSERT_TRUE(OpenScriptPipe(pipe, child));
    std::string name = StartLines(1);
    name.replace(name.find("ELEVE"), 5, pupil.name);
    ASSERT_TRUE(Feed(pipe, name + FirstLines(SweepLines(), 6) + "shot before-kill\n"));
    ASSERT_TRUE(WaitForFile(shot));
    ::kill(child, SIGKILL);
    EXPECT_EQ(WaitForPupil(child), 128 + SIGKILL);
    CloseScriptPipe(pipe);
    ::unlink(pipe.path.c_str());
  }
  // The pupil's run started on a pipe, up to the middle of its first object, waiting.
  pid_t StartedRun(const Pupil& pupil, ScriptPipe& pipe) {
    ::unlink((HomeOf(pupil) + "/script.fifo").c_str());
    if (!MakeScriptPipe(HomeOf(pupil), pipe)) return -1;
    const std::string shot = HomeOf(pupil) + "/started.png";
    std::filesystem::remove(shot);
    const pid_t child = StartAsPupil(pupil, folder, pipe.path);
    if (!OpenScriptPipe(pipe, child)) return -1;
    std::string name = StartLines(1);
    name.replace(name.find("ELEVE"), 5, pupil.name);
    if (!Feed(pipe, name + FirstLines(SweepLines(), 6) + "shot started\n") || !WaitForFile(shot)) return -1;
    return child;
  }
  std::string folder;
};

// The first pupil's log and journals are the class's: every later pupil's run is logged,
// and the log's rights are those of the folder, whatever the umask.
TEST_F(ClassFolderTest, EveryPupilsRunIsLoggedWhoeverStartedFirst) {
  for (const FolderKind& kind : Kinds) {
    ASSERT_TRUE(MakeFolder(kind.mode)) << kind.what;
    for (const Pupil& pupil : {PupilA, PupilB, PupilC}) {
      EXPECT_EQ(RunAsPupil(pupil, folder, Run(pupil)), 0) << kind.what << " " << pupil.name;
      EXPECT_FALSE(Told(pupil)) << kind.what << ": " << pupil.name << " was told the log is out";
    }
    EXPECT_EQ(Names(Log()), (std::vector<std::string>{"ALICE", "BRUNO", "CLARA"})) << kind.what;
    EXPECT_TRUE(Journals().empty()) << kind.what;
    struct stat log {};
    ASSERT_EQ(::stat(Path("TAV.BIL").c_str(), &log), 0);
    EXPECT_EQ(log.st_uid, PupilA.uid);
    if (kind.mode == 02775) {
      EXPECT_EQ(log.st_gid, ClassGroup) << kind.what;
      EXPECT_EQ(log.st_mode & 0777, 0664u) << kind.what;
    } else {
      EXPECT_EQ(log.st_mode & 0777, 0666u) << kind.what;
    }
  }
}

// A's run killed, B's program takes it up at its start, once; the journal B may not
// remove (a sticky folder) is emptied, so that C's start does not append it again; A's
// own next start removes it.
TEST_F(ClassFolderTest, AKilledRunIsTakenUpOnceByAnotherPupil) {
  for (const FolderKind& kind : Kinds) {
    ASSERT_TRUE(MakeFolder(kind.mode)) << kind.what;
    KilledRun(PupilA);
    ASSERT_EQ(Journals().size(), 1u) << kind.what;
    EXPECT_EQ(RunAsPupil(PupilB, folder, Run(PupilB)), 0) << kind.what;
    for (const auto& [name, bytes] : Journals()) EXPECT_EQ(bytes, "") << kind.what << ": " << name;
    EXPECT_EQ(RunAsPupil(PupilC, folder, Run(PupilC)), 0) << kind.what;
    EXPECT_EQ(Names(Log()), (std::vector<std::string>{"ALICE (coupé)", "BRUNO", "CLARA"})) << kind.what;
    EXPECT_EQ(RunAsPupil(PupilA, folder, Run(PupilA)), 0) << kind.what;
    EXPECT_EQ(Names(Log()), (std::vector<std::string>{"ALICE (coupé)", "BRUNO", "CLARA", "ALICE"})) << kind.what;
    EXPECT_TRUE(Journals().empty()) << kind.what;
  }
}

// A folder of A's own, where B may write nothing: B is told after the name, with the low
// tone of a warning, and the run goes on to its end.
TEST_F(ClassFolderTest, APupilWhoCannotLogIsToldBeforeTheWork) {
  ASSERT_TRUE(MakeFolder(0755));
  ASSERT_EQ(::chown(folder.c_str(), PupilA.uid, PupilA.gid), 0);
  EXPECT_EQ(RunAsPupil(PupilA, folder, Run(PupilA)), 0);
  const std::string before = Log();
  EXPECT_EQ(RunAsPupil(PupilB, folder, Run(PupilB, true)), 0) << ReadWholeFile(HomeOf(PupilB) + "/stderr.txt");
  EXPECT_TRUE(Told(PupilB));
  EXPECT_FALSE(std::filesystem::exists(HomeOf(PupilB) + "/end.png")) << "the run did not reach its end";
  EXPECT_EQ(Log(), before);
  std::error_code failed;
  std::filesystem::copy_file(HomeOf(PupilB) + "/after-name.png", std::string(TAV_BUILD_DIR) + "/test-shots/class-unlogged.png",
                             std::filesystem::copy_options::overwrite_existing, failed);
}

// A pupil's link at the log's name, to a classmate's file, with a journal that holds a
// shell line: the classmate's program writes nothing through it and says it cannot log.
// The folder owner's link (the technician's, to an archive) and the user's own are
// followed; a link that leads nowhere makes no file, even for the superuser.
TEST_F(ClassFolderTest, ALinkAtTheLogsNameIsFollowedOnlyWhenItCannotBeATrap) {
  ASSERT_TRUE(MakeFolder(01777));
  const std::string bashrc = HomeOf(PupilB) + "/.bashrc";
  WriteWholeFile(bashrc, "alias ll='ls -l'\n");
  ASSERT_EQ(::chown(bashrc.c_str(), PupilB.uid, PupilB.gid), 0);
  ASSERT_EQ(::chmod(HomeOf(PupilB).c_str(), 0711), 0);
  struct Case {
    const char* what;
    const Pupil* linkOwner;
    const Pupil* runner;
    std::string target;
    bool followed;
  };
  const std::string privateFolder = TempFolder() + "/prive";
  ASSERT_EQ(::mkdir(privateFolder.c_str(), 0700), 0);
  const std::string archive = TempFolder() + "/archive.bil";
  WriteWholeFile(archive, "");
  ASSERT_EQ(::chmod(archive.c_str(), 0666), 0);
  const Case cases[] = {
      {"a classmate's link to B's file", &PupilA, &PupilB, bashrc, false},
      {"a classmate's link leading nowhere, the superuser running", &PupilA, &Superuser,
       privateFolder + "/TAV.BIL", false},
      {"the folder owner's link to an archive", &Superuser, &PupilB, archive, true},
      {"B's own link to an archive", &PupilB, &PupilB, archive, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Path("TAV.BIL"));
    ASSERT_EQ(::symlink(c.target.c_str(), Path("TAV.BIL").c_str()), 0);
    ASSERT_EQ(::lchown(Path("TAV.BIL").c_str(), c.linkOwner->uid, c.linkOwner->gid), 0);
    const std::string planted = Path("TAV.BIL-0123456789abcdef.run");
    WriteWholeFile(planted, "echo tout est a moi\n");
    ASSERT_EQ(::chown(planted.c_str(), PupilA.uid, PupilA.gid), 0);
    ASSERT_EQ(::chmod(planted.c_str(), 0666), 0);
    const std::string before = ReadWholeFile(c.target);
    EXPECT_EQ(RunAsPupil(*c.runner, folder, Run(*c.runner, !c.followed)), 0) << c.what;
    EXPECT_EQ(Told(*c.runner), !c.followed) << c.what;
    EXPECT_EQ(ReadWholeFile(bashrc), "alias ll='ls -l'\n") << c.what;
    if (c.followed) {
      const std::string log = ReadWholeFile(c.target);
      EXPECT_NE(log.find(std::string(" ") + c.runner->name + "    "), std::string::npos) << c.what << "\n" << log;
      EXPECT_NE(log.find("  SCORE : "), std::string::npos) << c.what << "\n" << log;
    } else {
      EXPECT_EQ(ReadWholeFile(c.target), before) << c.what;
      EXPECT_FALSE(std::filesystem::exists(privateFolder + "/TAV.BIL")) << c.what;
      EXPECT_EQ(ReadWholeFile(planted), "echo tout est a moi\n") << c.what;
    }
    std::filesystem::remove(planted);
    WriteWholeFile(archive, "");
  }
}

// Things of a journal's name that no run made: a hard link to B's private file, a pipe, a
// link. B's program neither reads nor writes them, and its run ends.
TEST_F(ClassFolderTest, WhatNoRunMadeIsNeverTakenForAJournal) {
  ASSERT_TRUE(MakeFolder(02775));
  const std::string secret = HomeOf(PupilB) + "/notes";
  WriteWholeFile(secret, "mon secret\r\n");
  ASSERT_EQ(::chown(secret.c_str(), PupilB.uid, PupilB.gid), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  // The superuser makes the hard link: a system without the kernel's protection of hard
  // links lets a pupil do it.
  ASSERT_EQ(::link(secret.c_str(), Path("TAV.BIL-00000000000000a1.run").c_str()), 0);
  ASSERT_EQ(::mkfifo(Path("TAV.BIL-00000000000000a2.run").c_str(), 0666), 0);
  ASSERT_EQ(::symlink(secret.c_str(), Path("TAV.BIL-00000000000000a3.run").c_str()), 0);
  struct stat before {};
  ASSERT_EQ(::stat(secret.c_str(), &before), 0);
  EXPECT_EQ(RunAsPupil(PupilB, folder, Run(PupilB)), 0);
  struct stat after {};
  ASSERT_EQ(::stat(secret.c_str(), &after), 0);
  EXPECT_EQ(ReadWholeFile(secret), "mon secret\r\n");
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(Log().find("mon secret"), std::string::npos);
  EXPECT_EQ(Names(Log()), std::vector<std::string>{"BRUNO"});
  EXPECT_EQ(Journals().size(), 3u);
}

// A pupil holds a lock on the log for ever (what one line of Python, or a spreadsheet
// left open, does). Every other program still starts and ends: its run kept in its
// journal, which the first start after the lock goes appends.
TEST_F(ClassFolderTest, ALockHeldForEverOnTheLogFreezesNobody) {
  ASSERT_TRUE(MakeFolder(02775));
  EXPECT_EQ(RunAsPupil(PupilA, folder, Run(PupilA)), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    if (!BecomePupil(PupilA)) _exit(1);
    const int log = ::open("TAV.BIL", O_RDONLY);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::chdir(folder.c_str()) != 0) _exit(1);
    const int held = ::open("TAV.BIL", O_RDONLY);
    if (held < 0 || ::fcntl(held, F_SETLK, &lock) != 0) _exit(2);
    if (log >= 0) ::close(log);
    if (::write(ready[1], "y", 1) != 1) _exit(3);
    ::pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string before = Log();
  EXPECT_EQ(RunAsPupil(PupilB, folder, Run(PupilB)), 0);
  EXPECT_EQ(Log(), before);
  ASSERT_EQ(Journals().size(), 1u);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(RunAsPupil(PupilC, folder, Run(PupilC)), 0);
  EXPECT_EQ(Names(Log()), (std::vector<std::string>{"ALICE", "BRUNO", "CLARA"}));
  EXPECT_TRUE(Journals().empty());
}

// Level files are only ever read, also through a classmate's links to files anyone may
// write: after a whole run they hold the same bytes, untouched since.
TEST_F(ClassFolderTest, LevelFilesAreOnlyReadThroughTheirNames) {
  ASSERT_TRUE(MakeFolder(01777));
  const std::string elsewhere = TempFolder();
  std::vector<std::pair<std::string, struct stat>> targets;
  for (const char* level : {"TAV1.NBR", "TAV2.NBR", "TAV3.NBR", "TAV4.NBR"}) {
    const std::string target = elsewhere + "/" + level;
    std::filesystem::rename(Path(level), target);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::symlink(target.c_str(), Path(level).c_str()), 0);
    ASSERT_EQ(::lchown(Path(level).c_str(), PupilA.uid, PupilA.gid), 0);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    targets.emplace_back(target, info);
  }
  const std::string bytes = ReadWholeFile(targets[0].first);
  EXPECT_EQ(RunAsPupil(PupilB, folder, Run(PupilB)), 0);
  EXPECT_EQ(Names(Log()), std::vector<std::string>{"BRUNO"});
  EXPECT_EQ(ReadWholeFile(targets[0].first), bytes);
  for (const auto& [target, before] : targets) {
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size) << target;
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << target;
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << target;
  }
}

// The teacher tidies up while a pupil works: the log moved to an archive, or saved anew by
// an editor. The run's block goes to the file named TAV.BIL when it ends.
TEST_F(ClassFolderTest, ARunEndsInTheLogNamedAtItsEndWhateverTheTeacherDid) {
  struct Case {
    const char* what;
    bool savedAnew;
  };
  for (const Case c : {Case{"moved to an archive", false}, Case{"saved anew by an editor", true}}) {
    ASSERT_TRUE(MakeFolder(02775));
    EXPECT_EQ(RunAsPupil(PupilA, folder, Run(PupilA)), 0);
    const std::string earlier = Log();
    ScriptPipe pipe;
    const pid_t child = StartedRun(PupilB, pipe);
    ASSERT_GT(child, 0) << c.what;
    ASSERT_EQ(::rename(Path("TAV.BIL").c_str(), Path("archive.bil").c_str()), 0);
    if (c.savedAnew) {
      WriteWholeFile(Path("TAV.BIL.new"), earlier);
      ASSERT_EQ(::chown(Path("TAV.BIL.new").c_str(), Teacher.uid, ClassGroup), 0);
      ASSERT_EQ(::chmod(Path("TAV.BIL.new").c_str(), 0664), 0);
      ASSERT_EQ(::rename(Path("TAV.BIL.new").c_str(), Path("TAV.BIL").c_str()), 0);
      ::unlink(Path("archive.bil").c_str());
    }
    ASSERT_TRUE(Feed(pipe, QuitLines()));
    CloseScriptPipe(pipe);
    EXPECT_EQ(WaitForPupil(child), 0) << c.what;
    if (c.savedAnew) {
      EXPECT_EQ(Names(Log()), (std::vector<std::string>{"ALICE", "BRUNO"})) << c.what;
    } else {
      EXPECT_EQ(ReadWholeFile(Path("archive.bil")), earlier) << c.what;
      EXPECT_EQ(Names(Log()), std::vector<std::string>{"BRUNO"}) << c.what;
    }
    EXPECT_TRUE(Journals().empty()) << c.what;
  }
}

// The teacher's log that the pupils may write but not read (mode 622): every whole run
// reaches it once; a run killed there is lost, and never appended twice.
TEST_F(ClassFolderTest, ALogThePupilsCannotReadGetsEachRunOnce) {
  ASSERT_TRUE(MakeFolder(02775));
  WriteWholeFile(Path("TAV.BIL"), EarlierRun());
  ASSERT_EQ(::chown(Path("TAV.BIL").c_str(), Teacher.uid, ClassGroup), 0);
  ASSERT_EQ(::chmod(Path("TAV.BIL").c_str(), 0622), 0);
  EXPECT_EQ(RunAsPupil(PupilA, folder, Run(PupilA)), 0);
  for (int kill = 0; kill < 3; ++kill) {
    ScriptPipe pipe;
    const pid_t child = StartedRun(PupilB, pipe);
    ASSERT_GT(child, 0);
    ::kill(child, SIGKILL);
    EXPECT_EQ(WaitForPupil(child), 128 + SIGKILL);
    CloseScriptPipe(pipe);
    ::unlink(pipe.path.c_str());
    EXPECT_TRUE(Journals().empty());
  }
  EXPECT_EQ(RunAsPupil(PupilC, folder, Run(PupilC)), 0);
  EXPECT_FALSE(Told(PupilC));
  EXPECT_EQ(Names(Log()), (std::vector<std::string>{"ANCIEN", "ALICE", "CLARA"}));
}

}  // namespace
