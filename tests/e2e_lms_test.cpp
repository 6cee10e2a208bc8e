// What a learning platform around the program is told, seen through the scripted
// backend's record of it (TAV_LMS), for whole runs of the real program: every placement,
// every level line, the results with the run's block of the log exactly as TAV.BIL has
// it, the end; and the first name the platform gives, in the name box as if typed.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "platform/cp437.h"
#include "pupil/first_name.h"
#include "pupil/name_prefill.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/tav_run_test.h"

namespace {

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) out.push_back(line);
  }
  return out;
}

// The value of "key=" in a line of the record.
std::string Field(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

int OtherCode(int code) { return code == 7 ? 2 : code + 1; }

class LearningPlatform : public TavRunTest {
 protected:
  void SetUp() override {
    TavRunTest::SetUp();
    if (!HasFatalFailure()) Levels(2, 1, 1, 1);
  }
  void Start(const std::string& studentName) {
    std::map<std::string, std::string> env{{"TAV_LMS", folder + "/lms.txt"}};
    if (!studentName.empty()) env["TAV_LMS_NAME"] = studentName;
    ASSERT_TRUE(StartTavRun(run, folder, {}, env));
    ClickIn(run, SuiteBox());
  }
  void WrongPlacement(int waitMs) {
    SendScript(run, "wait " + std::to_string(waitMs) + "\n");
    last = TakeShot(run, "before-wrong");
    ASSERT_FALSE(last.empty()) << Err();
    ThumbView views[7];
    ReadThumbnails(last, views);
    ClickIn(run, ThumbBox(1));
    ClickIn(run, PlaceBoxOf(OtherCode(views[1].code)));
  }
  void QuitAndLeave() {
    ClickIn(run, QuitBox());
    ClickIn(run, ConfirmOkBox());
    TakeShot(run, "results");
    ClickIn(run, ResultsOkBox());
    ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  }
  // The level button closes the open list, then Quit leaves.
  void LeaveAtTheLevelList() {
    ClickIn(run, LevelButtonBox());
    ClickIn(run, QuitBox());
    ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  }
  std::vector<std::string> Told() const { return TextLines(ReadWholeFile(folder + "/lms.txt")); }
  std::vector<std::string> Log() const { return TextLines(Utf8(ReadWholeFile(folder + "/TAV.BIL"))); }

  std::vector<int> last;
};

TEST_F(LearningPlatform, EveryPlacementLevelAndTheResultsAreToldAsTheLogRecordsThem) {
  Start("Durand, Jean Paul");
  SendScript(run, "key Enter\n");  // the pupil confirms the name filled in
  ClickIn(run, LevelRowBox(1));
  WrongPlacement(3000);
  ASSERT_TRUE(PlaceRemainingViews(run, "object1")) << Err();
  ASSERT_TRUE(PlaceRemainingViews(run, "object2")) << Err();
  ClickIn(run, PromotionOkBox());
  WrongPlacement(0);
  QuitAndLeave();

  const std::vector<std::string> told = Told(), log = Log();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.front(), "name Jean Paul");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].rfind(" Jean Paul    ", 0), 0u) << log[0];

  const std::vector<std::string> placements = Starting(told, "placement ");
  ASSERT_EQ(placements.size(), 14u);  // 1 wrong and 12 right at level 1, 1 wrong at level 2
  EXPECT_EQ(Field(placements[0], "result"), "wrong");
  EXPECT_NE(Field(placements[0], "view"), Field(placements[0], "place"));
  // The pupil looked for three seconds before that first choice.
  EXPECT_GE(std::stoll(Field(placements[0], "latency")), 3000);
  for (size_t i = 1; i <= 12; ++i) {
    EXPECT_EQ(Field(placements[i], "level"), "1");
    EXPECT_EQ(Field(placements[i], "result"), "correct") << placements[i];
    EXPECT_EQ(Field(placements[i], "view"), Field(placements[i], "place")) << placements[i];
    EXPECT_GE(std::stoll(Field(placements[i], "latency")), 0);
  }
  EXPECT_NE(Field(placements[1], "object"), Field(placements[12], "object"));
  EXPECT_EQ(Field(placements[13], "level"), "2");
  EXPECT_EQ(Field(placements[13], "result"), "wrong");

  EXPECT_EQ(Starting(told, "level "), (std::vector<std::string>{"level 1 points=55 right=12 wrong=1 objects=2",
                                                                 "level 2 points=-10 right=0 wrong=1 objects=0"}));
  const std::vector<std::string> results = Starting(told, "results ");
  ASSERT_EQ(results.size(), 1u);
  const std::vector<std::string> score = Starting(log, "  SCORE : ");
  ASSERT_EQ(score.size(), 1u);
  EXPECT_EQ(Field(results[0], "score"), std::to_string(std::stoi(score[0].substr(10))));
  // The run's block, line for line as the log has it.
  std::vector<std::string> block;
  for (const std::string& line : Starting(told, "log ")) block.push_back(line.substr(4));
  EXPECT_EQ(block, log);
  EXPECT_EQ(told.back(), "over");
}

TEST_F(LearningPlatform, TheNameFilledInIsCorrectedAsTypedAndARunLeftBeforeTheExercisesHasNoResults) {
  Start("Martin");
  SendScript(run, "key Backspace\nkey Backspace\nkey Backspace\ntype ne\nkey Enter\n");
  LeaveAtTheLevelList();
  const std::vector<std::string> log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].rfind(" Marne    ", 0), 0u) << log[0];
  EXPECT_EQ(Told(), (std::vector<std::string>{"name Martin", "over"}));
}

TEST_F(LearningPlatform, WithoutANameFromThePlatformThePupilTypesItAsAlways) {
  Start("");
  SendScript(run, "type ELEVE\nkey Enter\n");
  LeaveAtTheLevelList();
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].rfind(" ELEVE    ", 0), 0u);
  EXPECT_EQ(Told(), (std::vector<std::string>{"over"}));
}

// The platform's name goes through the name box's own rules: its accents are kept, a
// letter the box refuses is dropped, and the log holds what the box took.
TEST_F(LearningPlatform, AnAccentedNameFromThePlatformIsTheOneTheBoxTakes) {
  Start("Dupont, Zoé-Ñuño");
  SendScript(run, "key Enter\n");
  LeaveAtTheLevelList();
  const std::vector<std::string> log = Log();
  ASSERT_FALSE(log.empty());
  ASSERT_EQ(Utf8(FirstNameFromText(Cp("Zoé-Ñuño"))), "Zoé-uo");
  EXPECT_EQ(log[0].rfind(" Zoé-uo ", 0), 0u) << log[0];
}

TEST(FirstNameOf, TakesWhatFollowsTheCommaOrTheWholeName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Dupont, Zoé", "Zoé"},         {"Dupont,Zoé", "Zoé"},   {"  Martin  ", "Martin"},
      {"Le Goff, Anne-Marie ", "Anne-Marie"}, {"Dupont,", ""},  {"", ""},
      {"Dupont, Jean, Paul", "Jean, Paul"},
  };
  for (const auto& [name, first] : cases) EXPECT_EQ(FirstNameOf(name), first) << name;
}

}  // namespace
