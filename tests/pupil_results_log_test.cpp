#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iterator>
#include <string>

#include "app/run_state.h"
#include "levels/results_screen.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/script/script.h"
#include "pupil/results_log.h"
#include "screen/desktop.h"
#include "support/headless.h"
#include "support/ordinary_user.h"

namespace {

// 78 box-drawing bytes: the rule that closes a header and a run.
const std::string Rule =
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\r\n";

// Bytes are in the code page of the log, where \x85 is "à". Rule must stay defined above, since
// this string is built from it at start-up.
const std::string ElevesHeader = " ELEVE    Lundi  le  6/3/2023  \x85 14: 5 \r\n" + Rule;

// Gives each test a clean run state and an empty current folder, with a pupil, date and time that
// produce ElevesHeader.
class ResultsLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlatform();
    ResetRunState();
    folder_ = TempFolder();
    ASSERT_FALSE(folder_.empty());
    // The tests and the log use the bare name TAV.BIL, so the current folder decides which file is
    // meant.
    EnterFolder(folder_);
    LogEnabled = true;
    PupilName = "ELEVE";
    // Year, month, day, then the weekday counted from Sunday as 0: 1 is "Lundi".
    TodayDate = DateWords{2023, 3, 6, 1};
    StartTime = TimeWords{14, 5, 0, 0};
  }
  void TearDown() override { ResetRunState(); }

  std::string Log() const { return ReadWholeFile(folder_ + "/TAV.BIL"); }

  // The level just left: counts, points and time since the level began.
  static void LeaveLevel(int level, int right, int wrong, int points, double minutes, int objects) {
    // Points and minutes are running totals of the run. The line shows their difference from the
    // values kept at the previous level: -15 followed by -35 is written as -20.
    Level = static_cast<int16_t>(level);
    LevelRight = static_cast<int16_t>(right);
    LevelWrong = static_cast<int16_t>(wrong);
    Points = static_cast<int16_t>(points);
    ElapsedMinutes = minutes;
    LevelObjects = static_cast<int16_t>(objects);
    WriteLevelLine();
  }

  std::string folder_;
};

// The second argument is a minimum width: 12345 in a field of 3 keeps its five digits. Reals round
// to the nearest whole number with halves going away from zero, so 2.5 gives 3 and -2.5 gives -3,
// and -0.4 becomes 0 without a minus sign.
TEST(LogNumbers, FieldsAreRightAlignedWithBlanksAndNeverCut) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {IntToText(12, 4), "  12"},      {IntToText(-15, 5), "  -15"}, {IntToText(0, 3), "  0"},
      {IntToText(12345, 3), "12345"},  {IntToText(-7), "-7"},        {IntToText(2023), "2023"},
      {RealToText(3.6, 5), "    4"},   {RealToText(2.4, 2), " 2"},   {RealToText(2.5, 2), " 3"},
      {RealToText(-2.5, 5), "   -3"},  {RealToText(-0.4, 3), "  0"}, {RealToText(100.0, 3), "100"},
      {RealToText(1234.4, 2), "1234"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(LogNumbers, DayNamesStartOnSunday) {
  const char* names[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
  for (int day = 0; day < 7; ++day) EXPECT_EQ(DayName(day), names[day]);
  // Numbers outside 0 to 6 give an empty name instead of reading past the table.
  EXPECT_EQ(DayName(7), "");
  EXPECT_EQ(DayName(-1), "");
}

TEST_F(ResultsLog, HeaderPadsHourAndMinuteWithBlanks) {
  OpenResultsLog();
  WriteLogHeader();
  TextFileClose(LogFile);
  EXPECT_EQ(Log(), ElevesHeader);
}

TEST_F(ResultsLog, HeaderOfAnEarlyMorningRun) {
  PupilName = "Anne-Marie";
  TodayDate = DateWords{2024, 11, 23, 6};
  // The 59 seconds do not round the minute up: the header still says 9: 5.
  StartTime = TimeWords{9, 5, 59, 99};
  OpenResultsLog();
  WriteLogHeader();
  TextFileClose(LogFile);
  EXPECT_EQ(Log(), " Anne-Marie    Samedi  le  23/11/2024  \x85  9: 5 \r\n" + Rule);
}

TEST_F(ResultsLog, LevelLinesKeepTheirSignsInsideTheirFields) {
  OpenResultsLog();
  LeaveLevel(1, 6, 9, -15, 3.6, 1);
  EXPECT_EQ(LevelLine,
            " Niveau 1   Bon:   6  Mauvais:   9  Points:  -15  Temps:    4mn   Nb Objet:  1");
  // 78 characters, the same width as the rule.
  EXPECT_EQ(LevelLine.size(), 78u);
  // Writing the line also prepares the next level: the counts return to 0 and the present points
  // and minutes become the new starting values.
  EXPECT_EQ(LevelRight, 0);
  EXPECT_EQ(LevelWrong, 0);
  EXPECT_EQ(LevelObjects, 0);
  EXPECT_EQ(LevelStartPoints, -15);
  EXPECT_DOUBLE_EQ(LevelStartMinutes, 3.6);
  // The clock set back: the level's time is negative and shown so.
  LeaveLevel(2, 0, 2, -35, 1.0, 0);
  TextFileClose(LogFile);
  EXPECT_EQ(Log(),
            " Niveau 1   Bon:   6  Mauvais:   9  Points:  -15  Temps:    4mn   Nb Objet:  1\r\n"
            " Niveau 2   Bon:   0  Mauvais:   2  Points:  -20  Temps:   -3mn   Nb Objet:  0\r\n");
}

TEST_F(ResultsLog, CompleteRunThenASecondOneAppendedAfterIt) {
  const std::string firstRun =
      ElevesHeader +
      " Niveau 1   Bon:  12  Mauvais:   3  Points:   45  Temps:    3mn   Nb Objet:  2\r\n"
      " Niveau 2   Bon:   4  Mauvais:   5  Points:  -10  Temps:    2mn   Nb Objet:  0\r\n"
      "\r\n"
      "  Total :   Bon:  16  Mauvais:   8  Points:   35  Temps:    5mn   Nb Objet:  2\r\n"
      "\r\n"
      "  SCORE :  17\r\n"
      "\r\n" +
      Rule;
  OpenResultsLog();
  WriteLogHeader();
  // 2.95 minutes are shown as 3. The second level then takes 5.1 - 2.95 = 2.15, shown as 2, and 35
  // - 45 = -10 points.
  LeaveLevel(1, 12, 3, 45, 2.95, 2);
  // The last level is set up by hand, without LeaveLevel, because WriteLogTotals writes its line
  // before the totals.
  Level = 2;
  LevelRight = 4;
  LevelWrong = 5;
  Points = 35;
  ElapsedMinutes = 5.1;
  // The totals are printed as they stand and must already include the last level: 12 + 4 right and
  // 3 + 5 wrong.
  TotalRight = 16;
  TotalWrong = 8;
  TotalObjects = 2;
  Score = 16.6;
  WriteLogTotals(Points);
  EXPECT_FALSE(TextFileIsOpen(LogFile));
  EXPECT_EQ(Log(), firstRun);

  // Clears the first run's totals, score and starting values, which would otherwise show up in the
  // second run's lines.
  ResetRunState();
  LogEnabled = true;
  PupilName = "Paul";
  TodayDate = DateWords{2023, 3, 7, 2};
  StartTime = TimeWords{8, 30, 0, 0};
  OpenResultsLog();
  WriteLogHeader();
  Level = 4;
  WriteLogTotals(0);
  EXPECT_EQ(Log(), firstRun + " Paul    Mardi  le  7/3/2023  \x85  8:30 \r\n" + Rule +
                       " Niveau 4   Bon:   0  Mauvais:   0  Points:    0  Temps:    0mn   Nb "
                       "Objet:  0\r\n"
                       "\r\n"
                       "  Total :   Bon:   0  Mauvais:   0  Points:    0  Temps:    0mn   Nb "
                       "Objet:  0\r\n"
                       "\r\n"
                       "  SCORE :   0\r\n"
                       "\r\n" +
                       Rule);
}

TEST_F(ResultsLog, NameEntryTakesTheNameAndWritesTheHeaderAfterThePreviousRun) {
  const std::string previous = " ANCIEN    Vendredi  le  3/3/2023  \x85 10:20 \r\n" + Rule;
  WriteWholeFile("TAV.BIL", previous);
  StartHeadless("type ELEVE\nkey Enter\n");
  LogEnabled = true;
  TodayDate = DateWords{2023, 3, 6, 1};
  StartTime = TimeWords{14, 5, 0, 0};
  DrawDesktop();
  // Typing the name is what opens the log and writes the header; the test calls neither function
  // itself.
  EnterName();
  EXPECT_EQ(PupilName, "ELEVE");
  EXPECT_TRUE(LogEnabled);
  EXPECT_TRUE(TextFileIsOpen(LogFile));
  TextFileClose(LogFile);
  EXPECT_EQ(Log(), previous + ElevesHeader);
}

TEST_F(ResultsLog, RunQuitAtTheLevelScreenLeavesOnlyTheHeader) {
  // The title screen's Suite button, the name, then on the level screen the level button
  // (which closes the list) and Quit in the top band.
  const std::string script =
      "date 2023-03-06\ntime 14:05:30\nclick 485 370\ntype ELEVE\nkey Enter\n"
      "click 88 14\nclick 22 14\n";
  // Runs the program in the test's folder; its error output is shown if the exit status is not 0.
  ASSERT_EQ(RunTav(folder_, script, {}), 0) << ReadWholeFile(folder_ + "/stderr.txt");
  EXPECT_EQ(Log(), ElevesHeader);
}

TEST_F(ResultsLog, RunPastMidnightCountsItsTimeOnTheNextDay) {
  StartHeadless("time 00:03:10\nmove 1 1\n");
  HostWaitInput(0);  // the script sets the clock
  LogEnabled = true;
  PupilName = "ELEVE";
  TodayDate = DateWords{2023, 3, 6, 1};
  // The start, 23:58, is later in the day than the script's 00:03, so a plain subtraction would
  // give a negative time.
  WorkBeganAt(TimeWords{23, 58, 30, 0});
  OpenResultsLog();
  Level = 1;
  // Both are set because the level line and the totals line read separate counters.
  TotalRight = LevelRight = 6;
  Points = 30;
  // Works out the elapsed time itself and writes the last level line and the totals, so the log
  // can be read straight afterwards.
  ShowResults(Points);
  EXPECT_NEAR(ElapsedMinutes, 4.80, 1e-9);
  const std::string log = Log();
  EXPECT_NE(log.find(" Niveau 1   Bon:   6  Mauvais:   0  Points:   30  Temps:    5mn"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("  Total :   Bon:   6  Mauvais:   0  Points:   30  Temps:    5mn"),
            std::string::npos)
      << log;
}

TEST_F(ResultsLog, WriteErrorOnALevelLineStopsTheLogCleanly) {
  OpenResultsLog();
  WriteLogHeader();
  // The disk fills up between the header and the first level line.
  TextFileClose(LogFile);
  // Writes to /dev/full fail for lack of space, which stands in for the disk filling up.
  ASSERT_TRUE(TextFileAppend(LogFile, "/dev/full"));
  LeaveLevel(1, 6, 0, 30, 1.0, 1);
  EXPECT_FALSE(LogEnabled);
  EXPECT_FALSE(TextFileIsOpen(LogFile));
  // The counters are reset even though the line was lost, so the next level still starts from
  // zero.
  EXPECT_EQ(LevelRight, 0);
  EXPECT_EQ(LevelStartPoints, 30);
  // The run goes on to its end without writing anywhere.
  LeaveLevel(2, 3, 1, 40, 2.0, 0);
  WriteLogTotals(40);
  EXPECT_EQ(Log(), ElevesHeader);
}

// The disk is full from the start: not even the header's first line can be kept.
TEST_F(ResultsLog, WriteErrorOnTheHeaderKeepsTheRunOutOfTheLog) {
  // Meant for a child process: the size limit and the ignored signal would otherwise stay in force
  // for the tests that follow.
  auto run = [] {
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write return an error that the log can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The header's first line takes 41 bytes, so 20 cannot hold it.
    const rlimit limit{20, 20};
    // Status 98 tells a limit that could not be set from a failed check, which gives 1.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(98);
    OpenResultsLog();
    const bool opened = LogEnabled;
    WriteLogHeader();
    const bool stopped = !LogEnabled && !TextFileIsOpen(LogFile);
    LeaveLevel(1, 6, 0, 30, 1.0, 1);
    WriteLogTotals(30);
    std::_Exit(opened && stopped && LevelRight == 0 ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(Log(), "");
  // A single entry may remain in the folder; a leftover journal would be a second one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1)
      << "a journal was left";
}

// The run's lines fit in its journal but not in the log: the disk is full when the run
// ends. The results screen then says they are not in the log; the journal stays, and the
// next program started there appends the run once the disk has room.
TEST_F(ResultsLog, AFinalAppendThatFailsIsToldOnTheResultsScreenAndLeftForTheNextStart) {
  const std::string earlier(1000, 'x');
  WriteWholeFile("TAV.BIL", earlier);
  auto run = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    // The log already holds 1000 bytes, which leaves room for 100. The run's text is 382 bytes: it
    // fits in a journal of its own but not behind the existing log.
    const rlimit limit{1100, 1100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(98);
    StartHeadless("");
    DrawDesktop();
    LogEnabled = true;
    PupilName = "ELEVE";
    TodayDate = DateWords{2023, 3, 6, 1};
    WorkBeganAt(TimeWords{9, 0, 0, 0});  // the script's clock
    Level = 1;
    OpenResultsLog();
    WriteLogHeader();
    const bool opened = LogEnabled;
    ShowResults(0);
    // Logging must still be on after the header and off after the results screen, which places the
    // failure at the final append.
    std::_Exit(opened && !LogEnabled ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
  // The failed append must leave no part of the run behind.
  EXPECT_EQ(Log(), earlier);
  // The limit ended with the child process, so the parent has room to append the journal that was
  // left.
  AppendUnfinishedResults();
  EXPECT_EQ(Log(), earlier + " ELEVE    Lundi  le  6/3/2023  \x85  9: 0 \r\n" + Rule + " Niveau 1   Bon:   0  Mauvais:   0  Points:    0  Temps:    0mn   Nb Objet:  0\r\n" +
                       "\r\n  Total :   Bon:   0  Mauvais:   0  Points:    0  Temps:    0mn   Nb Objet:  0\r\n\r\n" +
                       "  SCORE :   0\r\n\r\n" + Rule);
}

// A device in the log's place cannot hold a run together: the log is off from the start.
TEST_F(ResultsLog, DeviceInTheLogsPlaceTurnsLoggingOff) {
  // Through the link, opening TAV.BIL reaches a device and not a regular file.
  ASSERT_EQ(::symlink("/dev/full", "TAV.BIL"), 0);
  OpenResultsLog();
  EXPECT_FALSE(LogEnabled);
  // With the log off, these calls must write nothing yet still reset the level's counters.
  WriteLogHeader();
  LeaveLevel(1, 6, 0, 30, 1.0, 1);
  WriteLogTotals(30);
  EXPECT_EQ(LevelRight, 0);
}

// The pupil is told at once, while the teacher can still be called: the box waits for its
// OK, and the script would end before the name entry returns without that click.
TEST_F(ResultsLog, LogThatIsAFolderTurnsLoggingOffAndSaysSo) {
  ASSERT_EQ(::mkdir("TAV.BIL", 0755), 0);
  StartHeadless("type ELEVE\nkey Enter\nclick 320 267\n");
  MouseMode = true;
  LogEnabled = true;
  DrawDesktop();
  EnterName();
  EXPECT_EQ(PupilName, "ELEVE");
  EXPECT_FALSE(LogEnabled);
  LeaveLevel(1, 6, 2, 20, 1.0, 1);
  EXPECT_EQ(LevelRight, 0);
  WriteLogTotals(20);
}

// Runs body with the permissions of an ordinary user, so that read-only modes hold even
// when the tests run as the superuser.
template <typename Body>
void AsOrdinaryUser(Body body) {
  // A failed ASSERT returns from this helper alone, so body is skipped but the calling test
  // carries on.
  ASSERT_TRUE(ActAsOrdinaryUser());
  body();
  // Rights are restored before the caller's checks, which then run as the original user.
  ASSERT_TRUE(ActAsSuperuserAgain());
}

TEST_F(ResultsLog, ReadOnlyLogIsLeftAsItWas) {
  // Where the tests cannot change user, the read-only mode might not hold, so the test is skipped.
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string previous = " ANCIEN    Vendredi  le  3/3/2023  \x85 10:20 \r\n" + Rule;
  WriteWholeFile("TAV.BIL", previous);
  ASSERT_EQ(::chmod("TAV.BIL", 0444), 0);
  AsOrdinaryUser([] {
    OpenResultsLog();
    WriteLogHeader();
  });
  EXPECT_FALSE(LogEnabled);
  EXPECT_EQ(Log(), previous);
}

TEST_F(ResultsLog, ReadOnlyFolderMakesNoLog) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  // Without write permission on the folder, no new file can be created in it.
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  AsOrdinaryUser([] {
    OpenResultsLog();
    WriteLogHeader();
  });
  EXPECT_FALSE(LogEnabled);
  struct stat info {};
  // A nonzero result means that no TAV.BIL exists, not even an empty one.
  EXPECT_NE(::stat("TAV.BIL", &info), 0);
  ::chmod(folder_.c_str(), 0755);
}

}  // namespace
