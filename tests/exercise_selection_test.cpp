// The view selection, the place selection and the controls they share, run in-process on
// a fixture object: the test knows from ObjectRecord which view went to which thumbnail.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/pointer_input.h"
#include "app/run_state.h"
#include "e2e_driver.h"
#include "exercise/place_selection.h"
#include "exercise/view_selection.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/level_file.h"
#include "objects/object_frames.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"
#include "support/folder_test.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

// The corners belong to the two horizontal sides, so each vertical side adds 75 - 2 = 73 pixels:
// 162 + 146 = 308 in all.
constexpr int OutlinePixels = 2 * 81 + 2 * 73;  // a one-pixel rectangle 81 x 75

// Both corners are included, so a rectangle from 10, 37 to 30, 57 holds 21 x 21 pixels. The screen
// is read row by row, 640 pixels to a row, with no check of the limits: the caller must keep them
// on the screen.
int CountColour(const std::vector<uint8_t>& screen, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += screen[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] == colour;
  return count;
}

// Counts the selection colour over the whole 81 x 75 thumbnail, not just its edge. Comparing the
// result with OutlinePixels therefore also relies on the drawing inside using none of that colour.
int Highlight(const std::vector<uint8_t>& screen, int thumb) {
  return CountColour(screen, ThumbLeft[thumb], ThumbTop[thumb], ThumbLeft[thumb] + 80, ThumbTop[thumb] + 74,
                     ColorSelection);
}

int Highlight(int thumb) { return Highlight(Screen(), thumb); }

// Counts the pixels that differ, limits included, so 0, 0, 639, 479 compares whole screens. Both
// screens must have the same 640-pixel rows.
int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const size_t at = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
      n += a[at] != b[at];
    }
  }
  return n;
}

// Thumbnail k shows drawing k + 1 of the object, so thumbnails 1 to 6 are drawings 2 to 7. The
// result 0 means that no thumbnail holds the view and must not be used as a thumbnail number.
int ThumbHolding(int16_t code) {
  for (int k = 1; k <= 6; ++k) {
    if (ObjectRecord.drawing[k + 1].viewCode == code) return k;
  }
  return 0;
}

// The reverse of ThumbHolding, with the same shift by one: thumbnail 3 gives the code of drawing
// 4. The thumbnail must be from 1 to 6.
int16_t CodeIn(int thumb) { return ObjectRecord.drawing[thumb + 1].viewCode; }

// Begin brings the run to a drawn object, Then supplies the next input, and the test calls
// SelectView or SelectPlace itself. No exercise loop runs around them, so whatever the loop would
// set or clear between two selections is left to the test.
class Selection : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    WriteFixtureLevels(2, 2, 2, 2);
    StartHeadless("");  // the frame tables the clicks are computed from
  }
  // The exercise screen of the first object of the level, set up as the exercise loop
  // sets it up; the level list takes the first click, the selections the rest.
  void Begin(int level = 1, bool mouse = true) {
    // In keyboard mode the list starts with the pointer on the first row.
    StartHeadless(mouse ? ClickLine(LevelRowBox(level)) : std::string("key Enter\n"));
    // Shot reads from this same folder, so a script line "shot before" is read back with
    // Shot("before").
    ScriptSetShotFolder(folder_);
    MouseMode = mouse;
    DrawDesktop();
    ASSERT_TRUE(ChooseLevel());
    DrawExerciseScreen();
    DrawLevelButton();
    ASSERT_TRUE(ShowObject());
    // Set by hand because the exercise loop is not there to do it; the turn tests count on
    // starting from 1.
    Perspective = 1;
    if (Level < 4) DrawTurnButton(true);
    // Cleared last, after the list has been used to choose the level, so that a true value found
    // later comes from the selection under test.
    LevelChanged = false;
  }
  // The next input of the run; the clock and the object stay as they are.
  void Then(const std::string& script) { ScriptUseText(script); }
  // A shot file is read as ints while Screen() gives bytes; the conversion lets Differences and
  // Highlight take either one.
  std::vector<uint8_t> Shot(const std::string& name) {
    const std::vector<int> shot = ReadShotFile(folder_ + "/" + name + ".png");
    return std::vector<uint8_t>(shot.begin(), shot.end());
  }
};

TEST(ExerciseHitTests, ControlsAreStrictOnEverySideButTheScoreBoxClose) {
  StartHeadless("");
  struct Case {
    bool (*test)(int16_t, int16_t);
    int16_t x, y;
    bool hit;
  };
  // The points go in pairs on each side of a limit: the Quit button answers at x = 3 and x = 41
  // but not at 2 or 42, and the score box close at y = 362 and 370 but not at 361 or 371.
  const Case cases[] = {
      {OnQuitButton, 3, 3, true},       {OnQuitButton, 2, 14, false},     {OnQuitButton, 41, 25, true},
      {OnQuitButton, 42, 14, false},    {OnQuitButton, 20, 26, false},    {OnLevelButton, 43, 14, false},
      {OnLevelButton, 44, 14, true},    {OnLevelButton, 132, 25, true},   {OnLevelButton, 133, 14, false},
      {OnHelpButton, 599, 3, true},     {OnHelpButton, 638, 14, false},   {OnHelpButton, 610, 2, false},
      {OnTurnButton, 11, 38, true},     {OnTurnButton, 30, 47, false},    {OnTurnButton, 20, 37, false},
      {OnTurnButton, 29, 56, true},     {OnScoreButton, 501, 461, true},  {OnScoreButton, 514, 481, true},
      {OnScoreButton, 515, 470, false}, {OnScoreButton, 507, 459, true},  {OnScoreButton, 507, 458, false},
      {OnScoreButton, 507, 482, false},
      {OnScoreClose, 477, 362, true},   {OnScoreClose, 495, 370, true},   {OnScoreClose, 476, 366, false},
      {OnScoreClose, 486, 371, false},  {OnScoreClose, 496, 366, false},  {OnScoreClose, 486, 361, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.x, c.y), c.hit) << c.x << ", " << c.y;
  // Enter in mouse mode gives a point that no control answers.
  for (bool (*test)(int16_t, int16_t) : {OnQuitButton, OnLevelButton, OnHelpButton, OnTurnButton, OnScoreButton,
                                          OnScoreClose}) {
    // Row 14 crosses the Quit and level buttons, so for those two it is the x alone that makes the
    // point miss.
    EXPECT_FALSE(test(EnterKeyX, 14));
  }
}

TEST(ExerciseHitTests, ThumbnailsExcludeTheirEdgePixels) {
  StartHeadless("");
  for (int16_t k = 1; k <= 6; ++k) {
    // With an 81 x 75 thumbnail, the offsets that answer run from 1 to 79 across and from 1 to 73
    // down. Offsets 0, 80 and 74 fall on the edge, where the highlight is drawn.
    const auto left = ThumbLeft[k], top = ThumbTop[k];
    const auto midX = static_cast<int16_t>(left + 40), midY = static_cast<int16_t>(top + 37);
    // Starts at 0 for each thumbnail, so the first check of k cannot pass on a number left by the
    // one before.
    int16_t thumb = 0;
    EXPECT_TRUE(ThumbnailAt(static_cast<int16_t>(left + 1), static_cast<int16_t>(top + 1), thumb));
    EXPECT_EQ(thumb, k);
    EXPECT_TRUE(ThumbnailAt(static_cast<int16_t>(left + 79), static_cast<int16_t>(top + 73), thumb));
    EXPECT_EQ(thumb, k);
    EXPECT_FALSE(ThumbnailAt(left, midY, thumb)) << "left edge of " << k;
    EXPECT_FALSE(ThumbnailAt(static_cast<int16_t>(left + 80), midY, thumb)) << "right edge of " << k;
    EXPECT_FALSE(ThumbnailAt(midX, top, thumb)) << "top edge of " << k;
    EXPECT_FALSE(ThumbnailAt(midX, static_cast<int16_t>(top + 74), thumb)) << "bottom edge of " << k;
  }
  int16_t thumb = 0;
  EXPECT_FALSE(ThumbnailAt(469, 70, thumb)) << "the gap between two thumbnails";
  EXPECT_FALSE(ThumbnailAt(EnterKeyX, 70, thumb));
}

TEST(ExerciseHitTests, EachPlaceGivesItsCodeAndCornerInsideItsBorder) {
  StartHeadless("");
  // Indexed by place, entry 0 unused: place 1 takes view 3 and place 4 takes view 7. The places do
  // not follow the order of the codes.
  const int16_t codes[7] = {0, 3, 2, 4, 7, 6, 5};
  for (int k = 1; k <= 6; ++k) {
    const auto left = PlaceLeft[k], top = PlaceTop[k];
    int16_t code = 0, x = 0, y = 0;
    ASSERT_TRUE(PlaceAt(static_cast<int16_t>(left + 1), static_cast<int16_t>(top + 104), code, x, y)) << k;
    EXPECT_EQ(code, codes[k]);
    // The corner handed back is that of the place, not the point clicked, which was 1 pixel right
    // of it and 104 below.
    EXPECT_EQ(x, left);
    EXPECT_EQ(y, top);
    EXPECT_FALSE(PlaceAt(left, static_cast<int16_t>(top + 50), code, x, y)) << "left border of " << k;
    EXPECT_FALSE(PlaceAt(static_cast<int16_t>(left + 110), static_cast<int16_t>(top + 50), code, x, y));
    EXPECT_FALSE(PlaceAt(static_cast<int16_t>(left + 55), top, code, x, y)) << "top border of " << k;
    EXPECT_FALSE(PlaceAt(static_cast<int16_t>(left + 55), static_cast<int16_t>(top + 105), code, x, y));
  }
  int16_t code = 0, x = 0, y = 0;
  EXPECT_FALSE(PlaceAt(222, 270, code, x, y)) << "between the right and the front view";
  EXPECT_FALSE(PlaceAt(EnterKeyX, 270, code, x, y));
}

TEST(ExerciseHitTests, APlacedViewIsOneOfTheUsedEntries) {
  ResetRunState();
  EXPECT_FALSE(IsViewPlaced(2));
  // The list starts at entry 1 and PlacedCount says how many entries count, so a test that fakes a
  // placement has to set both. The codes are out of order on purpose: 5, then 2.
  PlacedViews[1] = 5;
  PlacedViews[2] = 2;
  PlacedCount = 2;
  EXPECT_TRUE(IsViewPlaced(2));
  EXPECT_TRUE(IsViewPlaced(5));
  EXPECT_FALSE(IsViewPlaced(7));
}

TEST_F(Selection, ClicksOnNothingAreIgnoredUntilAFreeThumbnail) {
  Begin();
  const int k = ThumbHolding(ViewGauche);
  // Only the last click may end the selection. A place, Enter and a point on no control come
  // first, and each must leave it waiting.
  Then(ClickLine(PlaceBoxOf(ViewFace)) + "key Enter\n" + ClickLine({180, 210, 220, 220}) + ClickLine(ThumbBox(k)));
  SelectView();
  EXPECT_EQ(SelectedView, ViewGauche);
  EXPECT_EQ(SelectedThumb, k);
  EXPECT_FALSE(LevelChanged);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(Highlight(t), t == k ? OutlinePixels : 0) << "thumbnail " << t;
}

TEST_F(Selection, AThumbnailWhoseViewIsPlacedCannotBeSelected) {
  Begin();
  // Fakes a finished placement without playing it: the view enters the list, then its thumbnail is
  // drawn as used. The click on thumbnail 2 must be passed over and the one on 5 taken in the same
  // call.
  PlacedViews[1] = CodeIn(2);
  PlacedCount = 1;
  MarkThumbnailUsed(CodeIn(2));
  Then(ClickLine(ThumbBox(2)) + ClickLine(ThumbBox(5)));
  SelectView();
  EXPECT_EQ(SelectedThumb, 5);
  EXPECT_EQ(Highlight(2), 0);
}

TEST_F(Selection, QuitReturnsWithNothingSelectedAndTheButtonRaisedAgain) {
  Begin();
  // These are globals, so they are zeroed here for the checks below to speak of this call and not
  // of an earlier selection.
  SelectedView = 0;
  SelectedThumb = 0;
  Then("shot before\n" + ClickLine(QuitBox()));
  SelectView();
  // SelectView returns nothing; the caller learns that Quit was asked by testing the point where
  // the pointer was left.
  EXPECT_TRUE(OnQuitButton(PointerX, PointerY));
  EXPECT_EQ(SelectedView, 0);
  EXPECT_EQ(SelectedThumb, 0);
  EXPECT_EQ(Differences(Shot("before"), Screen(), 0, 0, 639, 479), 0);
}

// The list leaves its own instruction on the hint line, or an empty one after a read
// error: the selection that goes on shows its own again.
TEST_F(Selection, LevelListClosedWithoutAChoiceKeepsWaitingWithItsHint) {
  Begin();
  // The first click on the level button opens the list and the second closes it with no row
  // chosen. The shots on each side compare the whole screen, hint line included.
  Then("shot before\n" + ClickLine(LevelButtonBox()) + ClickLine(LevelButtonBox()) + "shot after\n" +
       ClickLine(ThumbBox(6)));
  SelectView();
  EXPECT_FALSE(LevelChanged);
  EXPECT_EQ(SelectedThumb, 6);
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(Differences(Shot("before"), Shot("after"), 0, 0, 639, 479), 0);
}

TEST_F(Selection, AMissingLevelFileLeavesThePlaceSelectionGoingOn) {
  Begin();
  Then(ClickLine(ThumbBox(2)));
  SelectView();
  // Removed after Begin, so the object on the screen is already loaded and the failure comes when
  // level 3 is chosen from the list.
  std::filesystem::remove("TAV3.NBR");
  Then("shot before\n" + ClickLine(LevelButtonBox()) + ClickLine(LevelRowBox(3)) + ClickLine(ReadErrorOkBox()) +
       "shot after\n" + ClickLine(PlaceBoxOf(ViewFace)));
  SelectPlace();
  EXPECT_FALSE(LevelChanged);
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(PlaceCode, ViewFace);
  EXPECT_EQ(Differences(Shot("before"), Shot("after"), 0, 0, 639, 479), 0) << "the highlight and the hint are back";
}

TEST_F(Selection, ALevelChosenInTheListEndsTheSelectionAtOnce) {
  Begin();
  SelectedThumb = 0;
  // No thumbnail is clicked after the row: the choice of a level must end the selection by itself.
  Then(ClickLine(LevelButtonBox()) + ClickLine(LevelRowBox(3)));
  SelectView();
  EXPECT_TRUE(LevelChanged);
  EXPECT_EQ(Level, 3);
  EXPECT_EQ(SelectedThumb, 0);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(Highlight(t), 0);
}

TEST_F(Selection, ScoreBoxOpensAndClosesOnlyFromTheRightState) {
  Begin();
  // Each button is tried in both states: close on a closed box, open, open on an open box, close.
  // The two clicks out of turn must leave the screen as it was.
  Then("shot closed\n" + ClickLine(ScoreCloseBox()) + "shot close-on-closed\n" + ClickLine(ScoreButtonBox()) +
       "shot open\n" + ClickLine(ScoreButtonBox()) + "shot open-again\n" + ClickLine(ScoreCloseBox()) +
       "shot shut\n" + ClickLine(ThumbBox(1)));
  SelectView();
  EXPECT_FALSE(ScoreOpen);
  const std::vector<uint8_t> closed = Shot("closed");
  EXPECT_EQ(Differences(closed, Shot("close-on-closed"), 0, 0, 639, 479), 0);
  // The area is 152 x 102 = 15504 pixels, so more than 5000 changed means about a third of it: a
  // box was drawn, not just a button pressed.
  EXPECT_GT(Differences(closed, Shot("open"), 475, 360, 626, 461), 5000);
  EXPECT_EQ(Differences(Shot("open"), Shot("open-again"), 0, 0, 639, 479), 0);
  EXPECT_EQ(Differences(closed, Shot("shut"), 0, 0, 639, 479), 0) << "the desktop and the points box are back";
}

TEST_F(Selection, ClosingTheScoreBoxKeepsThePointsShown) {
  Begin();
  // A negative value other than the starting 0, so that points redrawn from a reset count would
  // show as a difference.
  Points = -35;
  DrawPointsBox(Points, 500, 460);
  Then("shot before\n" + ClickLine(ScoreButtonBox()) + ClickLine(ScoreCloseBox()) + "shot after\n" +
       ClickLine(ThumbBox(1)));
  SelectView();
  EXPECT_EQ(Differences(Shot("before"), Shot("after"), 475, 360, 639, 479), 0);
}

TEST_F(Selection, TurningTwiceBringsBackTheFirstPerspectiveAndIcon) {
  Begin();
  Then("shot one\n" + ClickLine(TurnBox()) + "shot turned\n" + ClickLine(TurnBox()) + "shot back\n" +
       ClickLine(ThumbBox(3)));
  SelectView();
  EXPECT_EQ(Perspective, 1);
  const std::vector<uint8_t> one = Shot("one"), turned = Shot("turned");
  EXPECT_GT(Differences(one, turned, 31, 58, 174, 199), 50) << "the second perspective";
  EXPECT_GT(Differences(one, turned, 10, 37, 30, 57), 10) << "the second icon";
  EXPECT_EQ(Differences(one, Shot("back"), 0, 0, 639, 479), 0);
}

TEST_F(Selection, TheCornerOfTheFrameIsInertAtLevelFour) {
  Begin(4);
  const std::vector<uint8_t> before = Screen();
  // The button would cover 21 x 21 = 441 pixels; all of them must have the colour of the frame's
  // face, as Begin draws the button below level 4 only.
  EXPECT_EQ(CountColour(before, 10, 37, 30, 57, ColorPerspectiveFace), 21 * 21) << "no turn button";
  Then(ClickLine(TurnBox()) + "shot clicked\n" + ClickLine(ThumbBox(3)));
  SelectView();
  EXPECT_EQ(Perspective, 1);
  EXPECT_EQ(Differences(before, Shot("clicked"), 8, 35, 176, 201), 0);
}

TEST_F(Selection, HelpPutsTheScreenBackWithItsHint) {
  Begin();
  // The click on a place closes the help and is used up by it; the click on thumbnail 2 is the one
  // that selects.
  Then("shot before\n" + ClickLine(HelpBox()) + "shot help\n" + ClickLine(PlaceBoxOf(ViewFace)) + "shot after\n" +
       ClickLine(ThumbBox(2)));
  SelectView();
  const std::vector<uint8_t> before = Shot("before");
  EXPECT_GT(Differences(before, Shot("help"), 388, 183, 635, 405), 5000) << "the panel of the unordered views";
  EXPECT_EQ(Differences(before, Shot("after"), 0, 0, 639, 479), 0);
  EXPECT_EQ(SelectedThumb, 2);
}

// The click the place selection has seen on a thumbnail is taken without a wait; a
// pending click that selects nothing is not taken twice: the selection waits.
TEST_F(Selection, APendingClickIsTakenOnceAndOnlyOnce) {
  Begin();
  // A selection that never waits would turn for ever: end the test instead.
  std::signal(SIGALRM, [](int) {
    // A signal handler may call few functions: write and _Exit are among them, the streams and
    // exit are not. The message length leaves out the final null. _Exit ends the whole test
    // program, not this test alone.
    static const char message[] = "the view selection turned without waiting for input\n";
    (void)!::write(2, message, sizeof message - 1);
    std::_Exit(1);
  });
  ::alarm(20);
  // The click is given through the flag and the pointer position, here the centre of thumbnail 4,
  // and the script is empty: SelectView has to finish without reading any input.
  ReselectPending = true;
  PointerX = static_cast<int16_t>(ThumbLeft[4] + 40);
  PointerY = static_cast<int16_t>(ThumbTop[4] + 37);
  Then("");
  SelectView();
  EXPECT_EQ(SelectedThumb, 4);
  // This time the pending point is on nothing that selects. Taking it again and again would turn
  // until the alarm; the selection must drop it and read the click on thumbnail 5.
  ReselectPending = true;
  PointerX = 300;
  PointerY = 8;
  Then(ClickLine(ThumbBox(5)));
  SelectView();
  ::alarm(0);
  EXPECT_EQ(SelectedThumb, 5);
}

TEST_F(Selection, KeyboardWaitsAfterAControlStartWhereThePointWasValidated) {
  Begin(1, false);
  // The key counts below are worked out from this point, so the test stops here if the list leaves
  // the pointer elsewhere.
  ASSERT_EQ(PointerX, 88) << "where the level list left the pointer";
  ASSERT_EQ(PointerY, 38);
  std::string keys;
  for (int i = 0; i < 42; ++i) keys += "key Right\n";
  for (int i = 0; i < 43; ++i) keys += "key Down\n";
  keys += "key Enter\nshot waiting\nkey Enter\n";  // the "?", then the "?" again
  for (int i = 0; i < 7; ++i) keys += "key PageUp\n";
  for (int i = 0; i < 8; ++i) keys += "key Left\n";
  Then(keys + "key Enter\n");  // on thumbnail 1
  SelectView();
  const std::vector<int> waiting = ReadShotFile(folder_ + "/waiting.png");
  int x = 0, y = 0;
  ASSERT_TRUE(FindKeyboardPointer(waiting, x, y));
  // An arrow key moves the pointer 10 pixels: 88 + 42 x 10 = 508 and 38 + 43 x 10 = 468, inside
  // the score button. A pointer sent back to its starting point after the first Enter would be
  // found at 88, 38.
  EXPECT_EQ(x, 508);
  EXPECT_EQ(y, 468);
  EXPECT_EQ(ShotPixel(waiting, 550, 407), ColorPanel) << "the score box opened";
  EXPECT_TRUE(ScoreOpen);
  EXPECT_EQ(SelectedThumb, 1);
  const std::vector<uint8_t> screen = Screen();
  const std::vector<int> now(screen.begin(), screen.end());
  EXPECT_FALSE(FindKeyboardPointer(now, x, y)) << "no pointer is left on the screen";
}

TEST_F(Selection, AnotherFreeThumbnailTakesTheSelectionAtOnce) {
  Begin();
  Then(ClickLine(ThumbBox(1)));
  SelectView();
  const int16_t moved = CodeIn(3);
  // A single call of SelectPlace takes both clicks: the first moves the selection to thumbnail 3
  // and the second ends it. The shot between them is the one moment when the new highlight can be
  // seen, since a place erases it.
  Then(ClickLine(ThumbBox(3)) + "shot moved\n" + ClickLine(PlaceBoxOf(moved)));
  SelectPlace();
  const std::vector<uint8_t> shot = Shot("moved");
  EXPECT_EQ(Highlight(shot, 1), 0);
  EXPECT_EQ(Highlight(shot, 3), OutlinePixels);
  EXPECT_EQ(SelectedView, moved);
  EXPECT_EQ(PlaceCode, moved);
  EXPECT_TRUE(ReselectPending) << "cleared by the exercise loop at its next attempt";
  EXPECT_FALSE(ResumePlace);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(Highlight(t), 0) << "the highlight is erased on a place";
}

TEST_F(Selection, ThePlaceSelectionIgnoresWhatIsNoPlace) {
  Begin();
  Then(ClickLine(ThumbBox(2)));
  SelectView();
  // Thumbnail 5 is not drawn as used here, unlike in the test of SelectView: the refusal must come
  // from the list of placed views, not from the look of the thumbnail.
  PlacedViews[1] = CodeIn(5);
  PlacedCount = 1;
  Then("key Enter\n" + ClickLine({180, 210, 220, 220}) + ClickLine(ThumbBox(2)) + "shot same\n" +
       ClickLine(ThumbBox(5)) + "shot placed-thumb\n" + ClickLine(PlaceBoxOf(ViewDessus)));
  SelectPlace();
  EXPECT_EQ(Highlight(Shot("same"), 2), OutlinePixels) << "the same thumbnail again: the same highlight";
  EXPECT_EQ(Highlight(Shot("placed-thumb"), 2), OutlinePixels) << "a placed view is not taken";
  EXPECT_EQ(SelectedThumb, 2);
  EXPECT_EQ(PlaceCode, ViewDessus);
  // The place selection also leaves the corner of the place, here place 6, beside its code.
  EXPECT_EQ(PlaceX, PlaceLeft[6]);
  EXPECT_EQ(PlaceY, PlaceTop[6]);
}

TEST_F(Selection, QuitDuringThePlaceSelectionKeepsTheHighlightForAResume) {
  Begin();
  Then(ClickLine(ThumbBox(4)));
  SelectView();
  // Cleared so that the 0 checked after Quit shows that no place was taken.
  PlaceCode = 0;
  Then(ClickLine(QuitBox()));
  SelectPlace();
  EXPECT_TRUE(ResumePlace);
  EXPECT_TRUE(OnQuitButton(PointerX, PointerY));
  EXPECT_EQ(PlaceCode, 0);
  EXPECT_EQ(Highlight(4), OutlinePixels);
  // Resumed, the next place clicked ends it and clears the flag.
  Then(ClickLine(PlaceBoxOf(ViewFace)));
  // SelectPlace is called again with no SelectView before it: the view and its highlight are still
  // those of thumbnail 4.
  SelectPlace();
  EXPECT_FALSE(ResumePlace);
  EXPECT_EQ(PlaceCode, ViewFace);
  EXPECT_EQ(Highlight(4), 0);
}

TEST_F(Selection, ALevelChosenDuringThePlaceSelectionEndsIt) {
  Begin();
  Then(ClickLine(ThumbBox(4)));
  SelectView();
  PlaceCode = 0;
  Then(ClickLine(LevelButtonBox()) + ClickLine(LevelRowBox(2)));
  SelectPlace();
  EXPECT_TRUE(LevelChanged);
  // Unlike Quit, the choice of a level leaves nothing to resume: the selection belonged to the
  // object being left.
  EXPECT_FALSE(ResumePlace);
  EXPECT_EQ(PlaceCode, 0);
  EXPECT_EQ(Level, 2);
}

TEST_F(Selection, HelpFromThePlaceSelectionShowsTheOrderedViews) {
  Begin();
  Then(ClickLine(ThumbBox(4)));
  SelectView();
  // Thumbnail 1 is free, so if the click that closes the help went through, the highlight would
  // move there from thumbnail 4 and the two shots would differ.
  Then("shot before\n" + ClickLine(HelpBox()) + "shot help\n" + ClickLine(ThumbBox(1)) + "shot after\n" +
       ClickLine(PlaceBoxOf(ViewFace)));
  SelectPlace();
  const std::vector<uint8_t> before = Shot("before");
  EXPECT_GT(Differences(before, Shot("help"), 365, 329, 602, 460), 5000) << "the panel of the ordered views";
  EXPECT_EQ(Differences(before, Shot("after"), 0, 0, 639, 479), 0) << "the click that closed the help selects nothing";
  EXPECT_EQ(PlaceCode, ViewFace);
}

}  // namespace
