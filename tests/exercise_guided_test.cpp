// The guided mode on the exercise screen: the texts of a wrong placement for every pair
// of view held and place chosen, checked against the layout itself; the box, the right
// place marked, and the arrow of a view's direction, on a bundled object played as a
// pupil plays it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/exercise_loop.h"
#include "app/options.h"
#include "app/run_state.h"
#include "e2e_driver.h"
#include "dialogs/explanation_box.h"
#include "exercise/placement_explanation.h"
#include "platform/graphics.h"
#include "exercise/view_direction.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/level_file.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/bundled_level_test.h"
#include "support/headless.h"
#include "support/level_shots.h"

namespace {

// ---- the sentences, from the layout: where a place lies from the front view's place

// The view name as the place's label gives it, after "Vue ".
std::string LabelName(int16_t code) {
  switch (code) {
    case ViewFace: return "de Face";
    case ViewDroite: return "de Droite";
    case ViewGauche: return "de Gauche";
    case ViewDessus: return "de Dessus";
    case ViewDessous: return "de Dessous";
    case ViewArriere: return "d'Arrière";
  }
  return "";
}

int PlaceIndexOf(int16_t code) {
  for (int k = 1; k <= 6; ++k)
    if (PlaceViewCode[k] == code) return k;
  return 0;
}

struct Where {
  std::string phrase;  // where the place lies in the layout
  std::string eye;     // where the eye stands: on the other side of the object
};

// The place beside the front view's place (left, right, above, below), or beyond the one
// on its right; the first-angle rule puts the eye on the opposite side of the object.
Where WhereOf(int16_t code) {
  const int face = PlaceIndexOf(ViewFace), k = PlaceIndexOf(code);
  const int dx = (PlaceLeft[k] - PlaceLeft[face]) / 120, dy = (PlaceTop[k] - PlaceTop[face]) / 115;
  if (dx == 0 && dy == 0) return {"au centre", "de face"};
  if (dx == -1 && dy == 0) return {"à gauche de la vue de Face", "depuis sa droite"};
  if (dx == 1 && dy == 0) return {"à droite de la vue de Face", "depuis sa gauche"};
  if (dx == 0 && dy == -1) return {"au-dessus de la vue de Face", "d'en bas"};
  if (dx == 0 && dy == 1) return {"au-dessous de la vue de Face", "d'en haut"};
  // Two places to the right: beside the left view's place, and the eye behind the object.
  if (dx == 2 && dy == 0) {
    const int beside = PlaceIndexOf(ViewGauche);
    if (PlaceLeft[k] - PlaceLeft[beside] == 120) return {"à droite de la vue de Gauche", "depuis l'arrière"};
  }
  return {"?", "?"};
}

class GuidedTexts : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadless(""); }
};

TEST_F(GuidedTexts, EveryPairOfViewHeldAndPlaceChosenFollowsTheLayout) {
  const int16_t codes[6] = {ViewFace, ViewDroite, ViewGauche, ViewDessus, ViewDessous, ViewArriere};
  int pairs = 0;
  for (const int16_t held : codes) {
    for (const int16_t chosen : codes) {
      const Where h = WhereOf(held), c = WhereOf(chosen);
      const std::string heldWanted = "Tu tiens la vue " + LabelName(held) + " : l'oeil regarde la pièce " + h.eye +
                                     ", et en disposition européenne cette vue se dessine " + h.phrase + ".";
      const std::string chosenWanted = "La place que tu as choisie, " + c.phrase + ", reçoit la vue " +
                                       LabelName(chosen) + ", celle où l'oeil regarde la pièce " + c.eye + ".";
      EXPECT_EQ(HeldViewSentence(held), heldWanted) << held << " on " << chosen;
      EXPECT_EQ(ChosenPlaceSentence(chosen), chosenWanted) << held << " on " << chosen;
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 36);
}

// The example every teacher will recognise, word for word but for the "oe" that code page
// 437 lacks.
TEST_F(GuidedTexts, TheLeftViewSaysWhereItGoesAndWhy) {
  EXPECT_EQ(HeldViewSentence(ViewGauche),
            "Tu tiens la vue de Gauche : l'oeil regarde la pièce depuis sa gauche, et en disposition "
            "européenne cette vue se dessine à droite de la vue de Face.");
}

TEST_F(GuidedTexts, NoTextForACodeThatIsNoView) {
  for (const int code : {0, 1, 8, -1}) {
    EXPECT_EQ(HeldViewSentence(static_cast<int16_t>(code)), "");
    EXPECT_EQ(ChosenPlaceSentence(static_cast<int16_t>(code)), "");
  }
}

// The arrow comes from the eye: opposite to the side of the layout where the view lies,
// and for the front and rear views along the receding edges of the perspective.
TEST_F(GuidedTexts, TheArrowOfEachViewComesFromItsEye) {
  struct Case {
    int16_t code, perspective;
    int dx, dy;
  };
  const Case cases[] = {{ViewDroite, 1, -1, 0}, {ViewGauche, 1, 1, 0}, {ViewDessus, 1, 0, 1}, {ViewDessous, 1, 0, -1},
                        {ViewFace, 1, 1, -1},   {ViewArriere, 1, -1, 1}, {ViewFace, 8, -1, -1}, {ViewArriere, 8, 1, 1},
                        {ViewDroite, 8, -1, 0}, {1, 1, 0, 0}};
  for (const Case& c : cases) {
    int dx = 9, dy = 9;
    ViewDirection(c.code, c.perspective, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.code << " " << c.perspective;
    EXPECT_EQ(dy, c.dy) << c.code << " " << c.perspective;
  }
}

// ---- the screens, on the first object of the bundled level 1

class GuidedExercise : public BundledLevelTest {
 protected:
  static int MarkPixels(const std::vector<int>& shot, int16_t code) {
    const HitBox b = PlaceBoxOf(code);
    return CountInShot(shot, ColorSelection, b.x1, b.y1, b.x2, b.y2);
  }
};

std::string OkLine() { return ClickLine(HitBox{0, 0, 0, 0}); }

TEST_F(GuidedExercise, AWrongPlacementIsExplainedAndTheRightPlaceMarked) {
  const int left = ThumbOf(ViewGauche), other = left == 1 ? 2 : 1;
  ASSERT_GT(left, 0);
  (void)OkLine;
  // Two wrong tries with the left view, then the right one.
  const std::string script = ClickLine(ThumbBox(left)) + ClickLine(PlaceBoxOf(ViewDroite)) +
                             "shot review-guided-first\n" + "click 485 170\n" + "shot guided-after-first\n" +
                             ClickLine(ThumbBox(left)) + ClickLine(PlaceBoxOf(ViewArriere)) +
                             "shot review-guided-second\n" + "click 485 170\n" + "shot guided-after-second\n" +
                             ClickLine(ThumbBox(other)) + "shot guided-other-view\n" +
                             ClickLine(ThumbBox(left)) + ClickLine(PlaceBoxOf(ViewGauche)) + "shot guided-placed\n" +
                             ClickLine(ScoreButtonBox()) + "shot review-score-box-guided\n" + ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin({"guide"}, script);
  RunExerciseLoop();
  EXPECT_EQ(TotalWrong, 2);
  EXPECT_EQ(TotalRight, 1);
  const std::vector<int> first = ReadShotIndices("review-guided-first"), afterFirst = ReadShotIndices("guided-after-first"),
                         second = ReadShotIndices("review-guided-second"), afterSecond = ReadShotIndices("guided-after-second"),
                         placed = ReadShotIndices("guided-placed");
  ASSERT_FALSE(first.empty());
  EXPECT_GT(MarkPixels(first, ViewGauche), 500);
  EXPECT_EQ(MarkPixels(afterFirst, ViewGauche), 0);
  EXPECT_GT(MarkPixels(afterSecond, ViewGauche), 500);
  EXPECT_EQ(MarkPixels(ReadShotIndices("guided-other-view"), ViewGauche), 0) << "the mark outlived its view";
  EXPECT_EQ(MarkPixels(placed, ViewGauche), 0);
  // The score box says the mode: its last line has more text than in an ordinary run.
  const std::vector<int> score = ReadShotIndices("review-score-box-guided");
  ASSERT_FALSE(score.empty());
  EXPECT_GT(CountInShot(score, ColorText, 555, ScoreCornerY(360) + 80, 620, ScoreCornerY(360) + 90), 10);
}

}  // namespace

namespace {

int PerspectiveMarks(const std::vector<int>& shot) { return CountInShot(shot, ColorSelection, 10, 37, 174, 199); }

// A right click on a thumbnail shows the arrow and chooses nothing; without the guided
// mode the same click is nothing at all.
TEST_F(GuidedExercise, ARightClickOnAThumbnailShowsWhereItsViewIsSeenFrom) {
  for (const bool guided : {true, false}) {
    const int left = ThumbOf(ViewGauche);
    ASSERT_GT(left, 0);
    int x = 0, y = 0;
    ASSERT_TRUE(ClickPoint(ThumbBox(left), x, y));
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    const std::string name = guided ? "review-guided-direction" : "guided-direction-off";
    const std::string after = guided ? "guided-direction-after" : "guided-direction-off-after";
    const std::string script = "press " + point + " right\nrelease\nshot " + name + "\nclick 300 450\n" +
                               "shot " + after + "\n" + ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
    Begin(guided ? std::vector<const char*>{"guide"} : std::vector<const char*>{}, script);
    RunExerciseLoop();
    const std::vector<int> shown = ReadShotIndices(name), back = ReadShotIndices(after);
    ASSERT_FALSE(shown.empty() || back.empty());
    if (guided) {
      EXPECT_GT(PerspectiveMarks(shown), 200);
    }
    EXPECT_EQ(PerspectiveMarks(back), 0) << guided;
    // Nothing was selected: no thumbnail wears the red highlight.
    for (int k = 1; k <= 6; ++k) {
      const HitBox b = ThumbBox(k);
      EXPECT_EQ(CountInShot(back, ColorSelection, b.x1, b.y1, b.x2, b.y2), 0) << k << " " << guided;
    }
    EXPECT_EQ(TotalWrong + TotalRight, 0);
  }
}

}  // namespace

namespace {

int PixelsOf(const std::vector<int>& shot, int colour, int x1, int y1, int x2, int y2) {
  return CountInShot(shot, colour, x1, y1, x2, y2);
}

// The help of the guided mode turns to the unfolding page, whose every step is a new
// picture; the last is the layout, and the help then closes on the exercise as it was.
TEST_F(GuidedExercise, TheHelpUnfoldsTheBoxStepByStep) {
  std::string script = "shot guided-help-before\n" + ClickLine(HelpBox()) + "click 300 300\n";
  for (int step = 0; step < 6; ++step) script += "shot review-help-unfolding" + std::to_string(step) + "\nclick 300 300\n";
  script += "shot guided-help-after\n" + ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin({"guide"}, script);
  RunExerciseLoop();
  std::vector<std::vector<int>> steps;
  for (int step = 0; step < 6; ++step) {
    steps.push_back(ReadShotIndices("review-help-unfolding" + std::to_string(step)));
    ASSERT_FALSE(steps.back().empty()) << step;
  }
  for (int step = 1; step < 6; ++step) EXPECT_NE(steps[step], steps[step - 1]) << step;
  // The block is drawn inside the closed box, and gone once the faces lie flat.
  EXPECT_GT(PixelsOf(steps[0], ColorTitleBar, 200, 200, 400, 350), 300);
  // Laid flat, the faces stand where the layout has them: the front view's outline at its
  // corners, the rear one at the far right, the top view below and the bottom view above.
  const std::vector<int>& flat = steps[5];
  EXPECT_EQ(ShotPixel(flat, 230, 320), ColorText);          // front view, lower left
  EXPECT_EQ(ShotPixel(flat, 350, 320), ColorText);          // lower right
  EXPECT_EQ(ShotPixel(flat, 530, 320), ColorText);          // rear view, its lower edge
  EXPECT_EQ(ShotPixel(flat, 290, 400), ColorText);          // top view, its lower edge
  EXPECT_EQ(ShotPixel(flat, 290, 160), ColorText);          // bottom view, its upper edge
  EXPECT_EQ(PixelsOf(flat, ColorTitleBar, 232, 256, 348, 318), 0);  // no block over the front view
  const std::vector<int> before = ReadShotIndices("guided-help-before"), after = ReadShotIndices("guided-help-after");
  ASSERT_FALSE(before.empty() || after.empty());
  // Everything back but the hint line.
  int changed = 0;
  for (int y = 0; y < 455; ++y)
    for (int x = 0; x < 640; ++x) changed += ShotPixel(before, x, y) != ShotPixel(after, x, y);
  EXPECT_EQ(changed, 0);
}

}  // namespace

namespace {

// The box lays its lines out in its own font: what the screen below left in force (the
// default font after a box closed, a large one) changes nothing, and no line of text
// runs into the OK button, for the longest pair of sentences.
TEST_F(GuidedTexts, TheBoxIsLaidOutTheSameWhateverFontWasInForce) {
  const std::string held = HeldViewSentence(ViewGauche), chosen = ChosenPlaceSentence(ViewArriere);
  const int16_t x = 398, y = 33;
  const int16_t top = ExplanationButtonTop(y, held, chosen);
  const std::string ok = ClickLine(HitBox{x + 85, top, x + 135, top + 22});
  std::vector<std::vector<int>> shots;
  const int fonts[3][2] = {{SmallFont, 4}, {DefaultFont, 1}, {TriplexFont, 3}};
  for (const auto& font : fonts) {
    StartHeadless("shot guided-box-font\n" + ok);
    ScriptSetShotFolder(LevelShotFolder());
    MouseMode = true;
    DrawDesktop();
    SetTextStyle(font[0], HorizDir, font[1]);
    ShowExplanation(x, y, held, chosen);
    shots.push_back(ReadShotIndices("guided-box-font"));
    ASSERT_FALSE(shots.back().empty());
  }
  EXPECT_EQ(shots[1], shots[0]) << "laid out in the default font";
  EXPECT_EQ(shots[2], shots[0]) << "laid out in a large font";
  // The band above the button holds no text.
  EXPECT_EQ(CountInShot(shots[0], ColorShadow, x + 10, top - 5, x + 210, top - 1), 0);
}

}  // namespace
