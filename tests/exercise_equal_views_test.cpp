// A symmetric piece in the exercise: its right and left views are one drawing (a plate
// with a hole, the hole drawn after a pen-up), so the pupil may put either in either
// place. Run in-process from the level list on, as the exercise loop runs it; a first
// short run tells where the shuffle puts each view (see exercise_loop_test.cpp).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/exercise_loop.h"
#include "app/run_state.h"
#include "e2e_driver.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/level_file.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/folder_test.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

struct Move {
  int16_t view;   // the view the thumbnail truly holds
  int16_t place;  // the code of the place clicked
};

struct EqualCase {
  const char* name;
  std::vector<Move> moves;
  int right, wrong;
};

void PrintTo(const EqualCase& c, std::ostream* out) { *out << c.name; }

class EqualViews : public FolderTest, public ::testing::WithParamInterface<EqualCase> {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    WriteFixtureLevels(2, 2, 2, 2);
    WriteWholeFile("TAV2.NBR", FixtureLevelBytes({FixtureSymmetricObject(0), FixtureSymmetricObject(1)}));
  }
  void Begin(const std::string& script) {
    StartHeadless(ClickLine(LevelRowBox(2)) + script);
    ScriptSetShotFolder(folder_);
    MouseMode = true;
    DrawDesktop();
    ASSERT_TRUE(ChooseLevel());
    StartWorkingTime();
    Points = 0;
    KeepObject = false;
    ResumePlace = false;
  }
  // The thumbnail of each view code of the first object, in a run begun so.
  std::vector<int> Learn() {
    Begin("");
    EXPECT_TRUE(ReadObject());
    std::vector<int> thumbOf(8, 0);
    for (int k = 1; k <= 6; ++k) thumbOf[static_cast<size_t>(ObjectRecord.drawing[k + 1].viewCode)] = k;
    return thumbOf;
  }
};

TEST_P(EqualViews, EitherOfTwoEqualViewsGoesInEitherPlace) {
  const EqualCase c = GetParam();
  const std::vector<int> thumbOf = Learn();
  std::string script;
  for (size_t m = 0; m < c.moves.size(); ++m) {
    const int thumb = thumbOf[static_cast<size_t>(c.moves[m].view)];
    script += ClickLine(ThumbBox(thumb)) + ClickLine(PlaceBoxOf(c.moves[m].place));
    if (m == 0) script += "shot first\n";
  }
  script += ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin(script);
  RunExerciseLoop();
  EXPECT_EQ(LevelRight, c.right);
  EXPECT_EQ(LevelWrong, c.wrong);
  EXPECT_EQ(Points, 10 * (c.right - c.wrong));
  EXPECT_EQ(TotalObjects, c.right == 6 ? 1 : 0);
  // After the first move the thumbnail chosen is the one used, whichever place it took.
  ThumbView views[7];
  ReadThumbnails(ReadShotFile(folder_ + "/first.png"), views);
  const bool firstRight = c.moves[0].view == c.moves[0].place ||
                          (c.moves[0].view + c.moves[0].place == ViewDroite + ViewGauche);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(views[k].used, firstRight && k == thumbOf[static_cast<size_t>(c.moves[0].view)]) << "thumbnail " << k;
}

// R and L stand for the right (Droite) and left (Gauche) views, whose drawings are equal.
constexpr int16_t R = ViewDroite, L = ViewGauche;

const EqualCase EqualCases[] = {
    {"Crossed", {{R, L}, {L, R}, {2, 2}, {5, 5}, {6, 6}, {7, 7}}, 6, 0},
    {"Straight", {{R, R}, {L, L}, {2, 2}, {5, 5}, {6, 6}, {7, 7}}, 6, 0},
    {"LeftFirstCrossed", {{2, 2}, {L, R}, {R, L}, {5, 5}, {6, 6}, {7, 7}}, 6, 0},
    // The other equal view cannot go where the first one went: that place is taken.
    {"TakenPlace", {{R, L}, {L, L}, {L, R}, {2, 2}, {5, 5}, {6, 6}, {7, 7}}, 6, 1},
    // A view that only looks alike in size is still wrong elsewhere.
    {"OtherViewStillWrong", {{2, R}, {2, 2}, {R, L}, {L, R}, {5, 5}, {6, 6}, {7, 7}}, 6, 1},
    {"HalfDone", {{L, R}, {7, 7}}, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Placements, EqualViews, ::testing::ValuesIn(EqualCases),
                         [](const ::testing::TestParamInfo<EqualCase>& run) { return std::string(run.param.name); });

}  // namespace
