/*
 * Runs text files, written a line at a time, and level files, read in fixed-size records, against
 * real files on disk. Most tests enter a temporary folder first, so the bare file names after that
 * resolve inside it. Conditions that would harm the test process itself, such as losing root
 * rights or a file-size limit, are set up in a forked child that reports through its exit code.
 * Text and record files share one count of open files, which several tests compare before and
 * after to catch a descriptor left open.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/headless.h"
#include "support/ordinary_user.h"

namespace {


// Fills record r with the letter 'A' + r, so a byte read back tells which record it came from:
// Records(3, 100) is a block of A, one of B, one of C, then 100 bytes of z as an unfinished
// fourth.
std::string Records(int count, int extraBytes) {
  std::string bytes;
  for (int r = 0; r < count; ++r) bytes.append(static_cast<size_t>(RecordBytes), static_cast<char>('A' + r));
  bytes.append(static_cast<size_t>(extraBytes), 'z');
  return bytes;
}

}  // namespace

TEST(TextFiles, AppendCreatesTheFileAndWritesWholeLines) {
  EnterFolder(TempFolder());
  TextFile log;
  ASSERT_TRUE(TextFileAppend(log, "TAV.BIL"));
  EXPECT_TRUE(TextFileIsOpen(log));
  EXPECT_TRUE(TextFileWrite(log, " ELEVE    "));
  EXPECT_TRUE(TextFileWrite(log, "Lundi"));
  EXPECT_EQ(ReadWholeFile("TAV.BIL"), "");  // a part of a line stays in the program
  EXPECT_TRUE(TextFileWriteLine(log, "  le  9/3/2026"));
  EXPECT_TRUE(TextFileWriteLine(log, ""));
  EXPECT_TRUE(TextFileClose(log));
  EXPECT_FALSE(TextFileIsOpen(log));
  // The two parts and the line that ends them come out joined, closed by CR LF. The empty line
  // adds a bare CR LF of its own.
  EXPECT_EQ(ReadWholeFile("TAV.BIL"), " ELEVE    Lundi  le  9/3/2026\r\n\r\n");
  struct stat info {};
  ASSERT_EQ(::stat("TAV.BIL", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(TextFiles, TwoRunsAppendOneAfterTheOther) {
  EnterFolder(TempFolder());
  for (const char* run : {"first", "second"}) {
    TextFile log;
    ASSERT_TRUE(TextFileAppend(log, "TAV.BIL"));
    EXPECT_TRUE(TextFileWriteLine(log, run));
    EXPECT_TRUE(TextFileClose(log));
  }
  EXPECT_EQ(ReadWholeFile("TAV.BIL"), "first\r\nsecond\r\n");
}

TEST(TextFiles, RewriteEmptiesTheFile) {
  EnterFolder(TempFolder());
  // The old text is longer than the new line, so any of it left behind would show in the final
  // comparison.
  WriteWholeFile("out.txt", "old contents\r\n");
  TextFile file;
  ASSERT_TRUE(TextFileRewrite(file, "out.txt"));
  EXPECT_TRUE(TextFileWriteLine(file, "new"));
  TextFileClose(file);
  EXPECT_EQ(ReadWholeFile("out.txt"), "new\r\n");
}

TEST(TextFiles, ClosedOrUnopenedFilesRefuseToWrite) {
  EnterFolder(TempFolder());
  TextFile never;
  EXPECT_FALSE(TextFileWrite(never, "x"));
  EXPECT_FALSE(TextFileWriteLine(never, "x"));
  TextFile log;
  ASSERT_TRUE(TextFileAppend(log, "a.txt"));
  TextFileClose(log);
  EXPECT_FALSE(TextFileWriteLine(log, "late"));
  // The append had already created the file, so it exists but must have stayed empty.
  EXPECT_EQ(ReadWholeFile("a.txt"), "");
}

TEST(TextFiles, AppendRefusesWhatCannotBeWritten) {
  EnterFolder(TempFolder());
  ::mkdir("folder", 0755);
  TextFile log;
  // Three different refusals: a directory, an empty name, and a file whose parent folder does not
  // exist. The same variable is reused, and must still count as closed after them.
  EXPECT_FALSE(TextFileAppend(log, "folder"));
  EXPECT_FALSE(TextFileAppend(log, ""));
  EXPECT_FALSE(TextFileAppend(log, "missing/TAV.BIL"));
  EXPECT_FALSE(TextFileIsOpen(log));
}

// Root may write anything, so refusals are checked as an ordinary user, in a child.
TEST(TextFiles, ReadOnlyFileAndFolderRefuseTheLogButNotALevel) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = TempFolder();
  // Runs in the child of EXPECT_EXIT, so giving up root does not affect later tests. Exit code 99
  // marks a failed switch of user, apart from 1 for a wrong result.
  auto check = [&] {
    if (!BecomeOrdinaryUser()) std::_Exit(99);
    EnterFolder(folder);
    // Written before the modes are tightened, since the ordinary user could not write it
    // afterwards.
    WriteWholeFile("TAV.BIL", "kept\r\n");
    ::chmod("TAV.BIL", 0444);
    ::mkdir("locked", 0755);
    ::chmod("locked", 0555);
    TextFile log;
    const bool refused = !TextFileAppend(log, "TAV.BIL") && !TextFileAppend(log, "locked/TAV.BIL");
    // A level is only read: one the pupil may not write is still a level.
    RecordFile level;
    const bool levelRead = CanOpenForReading("TAV.BIL") && RecordFileOpen(level, "TAV.BIL");
    // Failed expectations in a child do not reach the parent, so the outcome is folded into the
    // exit code.
    std::_Exit(refused && levelRead && ReadWholeFile("TAV.BIL") == "kept\r\n" ? 0 : 1);
  };
  EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}

TEST(TextFiles, AFullDeviceFailsTheLine) {
  TextFile full;
  // On Linux this device opens normally but fails writes with "no space left".
  ASSERT_TRUE(TextFileAppend(full, "/dev/full"));
  EXPECT_FALSE(TextFileWriteLine(full, "lost"));
  // Succeeds because a part of a line is only held in memory. The failure appears when the next
  // call completes the line and has to write it.
  EXPECT_TRUE(TextFileWrite(full, "half"));
  EXPECT_FALSE(TextFileWriteLine(full, " and the rest"));
  TextFileClose(full);
}

TEST(TextFiles, AShortWriteLeavesNoHalfLine) {
  // A file-size limit makes the kernel take only part of the second line, as a disk that
  // fills up in the middle of a line would.
  const std::string folder = TempFolder();
  auto run = [&] {
    // By default this signal kills a process that writes past its size limit. Ignored, it lets the
    // write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    EnterFolder(folder);
    // A line is 60 letters plus CR LF, 62 bytes. The first fits under 100, leaving 38 bytes, so
    // the second can go in only partly.
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(98);
    TextFile log;
    if (!TextFileAppend(log, "TAV.BIL")) std::_Exit(97);
    const bool first = TextFileWriteLine(log, std::string(60, 'a'));
    const bool second = TextFileWriteLine(log, std::string(60, 'b'));
    std::_Exit(first && !second ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  // The 38 bytes that fitted must have been taken back, leaving the first line's 62.
  EXPECT_EQ(ReadWholeFile(folder + "/TAV.BIL"), std::string(60, 'a') + "\r\n");
}

TEST(TextFiles, CloseAllFilesDropsAHalfLine) {
  EnterFolder(TempFolder());
  // Starts the count at zero, so the exact number 2 below does not depend on files left open by
  // earlier tests.
  CloseAllFiles();
  TextFile log;
  ASSERT_TRUE(TextFileAppend(log, "TAV.BIL"));
  TextFileWriteLine(log, "whole");
  TextFileWrite(log, "half");
  RecordFile level;
  WriteWholeFile("TAV1.NBR", Records(1, 0));
  ASSERT_TRUE(RecordFileOpen(level, "TAV1.NBR"));
  EXPECT_EQ(OpenFileCount(), 2);
  CloseAllFiles();
  EXPECT_EQ(OpenFileCount(), 0);
  EXPECT_FALSE(TextFileIsOpen(log));
  EXPECT_EQ(RecordFileCount(level), -1);
  EXPECT_EQ(ReadWholeFile("TAV.BIL"), "whole\r\n");
}

TEST(TextFiles, AStaleFileNeverWritesIntoALaterOne) {
  EnterFolder(TempFolder());
  TextFile old;
  ASSERT_TRUE(TextFileAppend(old, "old.txt"));
  CloseAllFiles();
  TextFile fresh;
  ASSERT_TRUE(TextFileAppend(fresh, "new.txt"));  // very likely given the same descriptor
  // The old variable outlived the closing of its file. If it trusted a bare descriptor number,
  // this line could end up in new.txt.
  EXPECT_FALSE(TextFileWriteLine(old, "astray"));
  EXPECT_TRUE(TextFileWriteLine(fresh, "mine"));
  // Closing the stale variable must not close the newer file either, which the next line checks.
  TextFileClose(old);
  EXPECT_TRUE(TextFileIsOpen(fresh));
  TextFileClose(fresh);
  EXPECT_EQ(ReadWholeFile("new.txt"), "mine\r\n");
}

TEST(RecordFiles, CountIgnoresATrailingPartialRecord) {
  EnterFolder(TempFolder());
  // The extra bytes never amount to a record: 2 records and 4847 bytes still count as 2. The table
  // holds only while RecordBytes is greater than 4847.
  struct Case {
    int records;
    int extra;
    int count;
  } cases[] = {{0, 0, 0}, {0, 4847, 0}, {1, 0, 1}, {3, 0, 3}, {3, 1, 3}, {2, 4847, 2}};
  for (const Case& c : cases) {
    WriteWholeFile("TAV1.NBR", Records(c.records, c.extra));
    RecordFile level;
    ASSERT_TRUE(RecordFileOpen(level, "TAV1.NBR"));
    EXPECT_EQ(RecordFileCount(level), c.count) << c.records << " + " << c.extra;
    RecordFileClose(level);
  }
}

TEST(RecordFiles, ReadTakesOneWholeRecordAtItsPlace) {
  EnterFolder(TempFolder());
  WriteWholeFile("TAV2.NBR", Records(3, 100));
  RecordFile level;
  ASSERT_TRUE(RecordFileOpen(level, "TAV2.NBR"));
  std::vector<uint8_t> buffer(RecordBytes, 0);
  // Records are numbered from 0, and the last is read before the first to show that a read goes by
  // index, not by where the previous one ended. Checking both the first and last byte shows the
  // record was filled from end to end.
  ASSERT_TRUE(RecordFileRead(level, 2, buffer.data()));
  EXPECT_EQ(buffer.front(), 'C');
  EXPECT_EQ(buffer.back(), 'C');
  ASSERT_TRUE(RecordFileRead(level, 0, buffer.data()));
  EXPECT_EQ(buffer.back(), 'A');
  EXPECT_FALSE(RecordFileRead(level, 3, buffer.data()));  // only 100 bytes of it
  EXPECT_FALSE(RecordFileRead(level, 4, buffer.data()));
  EXPECT_FALSE(RecordFileRead(level, -1, buffer.data()));
  RecordFileClose(level);
  EXPECT_FALSE(RecordFileRead(level, 0, buffer.data()));
  EXPECT_EQ(RecordFileCount(level), -1);
}

TEST(RecordFiles, OnlyARegularFileIsALevelFile) {
  EnterFolder(TempFolder());
  const int open = OpenFileCount();
  ::mkdir("TAV3.NBR", 0755);
  ::mkfifo("TAV2.NBR", 0644);
  RecordFile level;
  EXPECT_FALSE(RecordFileOpen(level, "TAV3.NBR"));
  // A plain blocking open of a FIFO waits for a writer, so a careless open would hang here rather
  // than fail.
  EXPECT_FALSE(RecordFileOpen(level, "TAV2.NBR"));
  EXPECT_FALSE(RecordFileOpen(level, "TAV4.NBR"));
  EXPECT_FALSE(RecordFileOpen(level, ""));
  EXPECT_EQ(level.handle, -1);
  EXPECT_EQ(OpenFileCount(), open);
}

TEST(RecordFiles, ReopeningClosesThePreviousFile) {
  EnterFolder(TempFolder());
  WriteWholeFile("TAV1.NBR", Records(1, 0));
  WriteWholeFile("TAV2.NBR", Records(2, 0));
  RecordFile level;
  const int open = OpenFileCount();
  ASSERT_TRUE(RecordFileOpen(level, "TAV1.NBR"));
  ASSERT_TRUE(RecordFileOpen(level, "TAV2.NBR"));
  // One more than before, not two: the second open released the first file.
  EXPECT_EQ(OpenFileCount(), open + 1);
  EXPECT_EQ(RecordFileCount(level), 2);
}

// What the level list takes for a level file: a regular file it may read, whether or not
// it may write it. Asked as an ordinary user, for whom modes hold.
TEST(CanOpenForReading, OnlyAReadableRegularFileCounts) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = TempFolder();
  auto check = [&] {
    if (!BecomeOrdinaryUser()) std::_Exit(99);
    EnterFolder(folder);
    struct Case {
      const char* name;
      bool counts;
    } cases[] = {{"writable", true}, {"read-only", true}, {"unreadable", false}, {"", false},
                 {"absent", false},  {"dir", false},      {"fifo", false},       {"link-to-read-only", true}};
    // Contents go in before the modes change, because the ordinary user cannot write to the
    // read-only file later.
    for (const char* name : {"writable", "read-only", "unreadable"}) WriteWholeFile(name, "x");
    ::chmod("read-only", 0444);
    ::chmod("unreadable", 0200);
    ::mkdir("dir", 0755);
    ::mkfifo("fifo", 0644);
    ::symlink("read-only", "link-to-read-only");
    const int open = OpenFileCount();
    int wrong = 0;
    // Adds 1 for each name whose answer differs from the table, so a single wrong one makes the
    // child exit with 1.
    for (const Case& c : cases) wrong += CanOpenForReading(c.name) != c.counts;
    // Also checks that asking leaks no descriptor and leaves a writable file's contents alone.
    std::_Exit(wrong == 0 && OpenFileCount() == open && ReadWholeFile("writable") == "x" ? 0 : 1);
  };
  EXPECT_EXIT(check(), testing::ExitedWithCode(0), "");
}
