// Whole runs of the real program on small level files, driven from the outside by what
// the screen shows, and checked by what a teacher or a pupil can see of them: the exit
// code, the tones, the results log and the screen. Every run is played once with the
// mouse and once with the keyboard pointer.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "e2e_driver.h"
#include "platform/cp437.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/tav_run_test.h"

namespace {

// Compares whole lines, so "900 35" does not match a line that merely begins with it.
int Count(const std::vector<std::string>& lines, const std::string& wanted) {
  int n = 0;
  for (const std::string& line : lines) n += line == wanted;
  return n;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    // Searching backwards from position 0 can only match at the start of the line, which makes
    // this a prefix test that does not scan the rest.
    if (line.rfind(start, 0) == 0) out.push_back(line);
  }
  return out;
}

// The part of a log line before its time field, which depends on the virtual clock.
std::string BeforeTime(const std::string& line) {
  // When the time field is absent, find gives npos and the whole line comes back, so a comparison
  // then fails showing the full text.
  return line.substr(0, line.find("  Temps:"));
}

// The counterpart of BeforeTime: the object count stands after the time field, so the two together
// check a log line without depending on the time.
std::string ObjectsOf(const std::string& line) {
  const size_t at = line.find("Nb Objet:");
  return at == std::string::npos ? "" : line.substr(at);
}

// Corners are included. ShotPixel gives -2 outside the screen and for an empty shot, so an empty
// shot differs from a real one at each on-screen pixel, but two empty shots count as equal. A zero
// therefore means something only once the shots are known to hold a picture.
int Differences(const std::vector<int>& a, const std::vector<int>& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += ShotPixel(a, x, y) != ShotPixel(b, x, y);
  return n;
}

int SelectionPixels(const std::vector<int>& shot, int thumb) {
  const HitBox b = ThumbBox(thumb);
  return CountInShot(shot, ColorSelection, b.x1, b.y1, b.x2, b.y2);
}

// Some view code other than the given one, for a wrong placement.
int OtherCode(int code) { return code == 7 ? 2 : code + 1; }

class EndToEnd : public TavRunTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The script may set the clock before the title screen.
  void Start(int level, const std::string& first = "") {
    const bool keyboard = GetParam();
    ASSERT_TRUE(StartTavRun(run, folder, keyboard ? std::vector<std::string>{"c"} : std::vector<std::string>{}));
    SendScript(run, first);
    StartExercises(run, level);
  }
  // The thumbnails as the screen shows them now.
  void Read(const std::string& name, ThumbView views[7]) {
    last = TakeShot(run, name);
    ASSERT_FALSE(last.empty()) << "the program ended early: " << Err();
    ReadThumbnails(last, views);
  }
  void Place(int thumb, int code) {
    ClickIn(run, ThumbBox(thumb));
    ClickIn(run, PlaceBoxOf(code));
  }
  // Quit confirmed, the results screen left: the run must then end by itself.
  void QuitAndLeave() {
    ClickIn(run, QuitBox());
    ClickIn(run, ConfirmOkBox());
    results = TakeShot(run, "results");
    ClickIn(run, ResultsOkBox());
    EXPECT_EQ(WaitTavEnd(run), 0) << Err();
  }
  std::vector<std::string> Tones() const { return TextLines(ReadWholeFile(folder + "/tones.txt")); }
  std::vector<std::string> Log() const { return TextLines(ReadWholeFile(folder + "/TAV.BIL")); }

  // A dialog as the program draws it in this process over the plain desktop, taken while
  // it waits for its button.
  std::vector<int> Reference(const std::string& name, const HitBox& ok, const std::function<void()>& dialog) {
    // The shot line comes before the click, so the picture is taken while the box is still up, and
    // the click then lets dialog() return.
    StartHeadless("shot " + name + "\n" + ClickLine(ok));
    // These pictures go into the same folder as the program's own shots, so their names must
    // differ from those of the run; hence the "wanted-" names.
    ScriptSetShotFolder(folder);
    // ClickLine makes a mouse click, so the dialog needs mouse mode here even when the run under
    // test uses the keyboard.
    MouseMode = true;
    DrawDesktop();
    dialog();
    return ReadShotFile(folder + "/" + name + ".png");
  }

  // An object in half a minute, then the clock set by hand or midnight, then half a minute
  // more and one right placement: a minute of work whatever the time of day says, and a
  // header with the time of day as it read. first: script lines before the title screen.
  void MinuteOfWork(const std::string& first, const std::string& during, const std::string& header) {
    // Two objects in level 1, so that finishing the first leads to another object and not to the
    // promotion box.
    Levels(2, 1, 1, 1);
    Start(1, first);
    SendScript(run, "wait 30000\n");
    ASSERT_TRUE(PlaceRemainingViews(run, "first")) << Err();
    // The clock change falls between the two waits of 30 seconds, so time taken from the clock
    // alone would be off by the whole change.
    SendScript(run, during + "wait 30000\n");
    ThumbView views[7];
    Read("second", views);
    Place(1, views[1].code);
    QuitAndLeave();
    const std::vector<std::string> log = Log();
    ASSERT_FALSE(log.empty());
    // Only the end of the first log line is compared. The expected hour and minute are those of
    // the start of the run, before any change: a run begun at 02:59:50 must still read " 2:59".
    EXPECT_EQ(log[0].substr(log[0].size() - header.size()), header);
    const std::vector<std::string> total = Starting(log, "  Total :");
    ASSERT_EQ(total.size(), 1u);
    // The second object received one view only, so it adds to the time but not to the object
    // count.
    EXPECT_EQ(total[0].substr(total[0].find("Temps:")), "Temps:    1mn   Nb Objet:  1");
    const std::vector<std::string> score = Starting(log, "  SCORE : ");
    // The prefix is exactly 10 characters long, which is why the number is read from position 10
    // below.
    ASSERT_EQ(score.size(), 1u);
    // One object of level 1 in a minute and the few seconds the clicks take: 60 or a little less.
    const int value = std::stoi(score[0].substr(10));
    EXPECT_GE(value, 55) << score[0];
    EXPECT_LE(value, 60) << score[0];
  }

  // last holds the shot of the latest Read, results the one of the results screen.
  std::vector<int> last, results;
};

// The panel of a message box at (215, y) below its title bar: where its lines are.
int MessageDifferences(const std::vector<int>& a, const std::vector<int>& b, int y) {
  // With y = 115 this compares rows 147 to 190. The rest of the screen is left out because the
  // reference is drawn over a plain desktop, while the run has an exercise behind the box.
  return Differences(a, b, 220, y + 32, 430, y + 75);
}

// Three sample pixels are enough to tell this screen. An empty shot reads as -2 at all three and
// gives false.
bool ResultsShown(const std::vector<int>& shot) {
  // The results panel, and its " OK" button raised under it.
  return ShotPixel(shot, 300, 150) == ColorHighlight && ShotPixel(shot, 330, 370) == ColorFace &&
         ShotPixel(shot, 305, 365) == ColorPanel;
}

TEST_P(EndToEnd, WholeRunThroughTheFourLevels) {
  Levels(2, 1, 1, 1);
  Start(1);
  // Indexed by level, so entry 0 is unused. Five objects of six views make the 30 right placements
  // checked below.
  const int objects[5] = {0, 2, 1, 1, 1};
  for (int level = 1; level <= 4; ++level) {
    for (int n = 1; n <= objects[level]; ++n) {
      ASSERT_TRUE(PlaceRemainingViews(run, "level" + std::to_string(level) + "-" + std::to_string(n))) << Err();
    }
    // The last object of levels 1 to 3 brings up a promotion box that must be confirmed before the
    // next level; after level 4 comes the end-of-work box instead.
    if (level < 4) ClickIn(run, PromotionOkBox());
  }
  // The pointer is parked first so that in keyboard mode it does not lie over the message being
  // compared.
  const std::vector<int> end = LookAt(run, "end-of-work");
  const std::vector<int> wanted = Reference("wanted-end", EndOfWorkOkBox(), [] { ShowEndOfWork(215, 115); });
  ASSERT_FALSE(end.empty()) << Err();
  EXPECT_EQ(MessageDifferences(end, wanted, 115), 0) << "not the end-of-work box";
  ClickIn(run, EndOfWorkOkBox());
  const std::vector<int> shot = TakeShot(run, "results");
  EXPECT_TRUE(ResultsShown(shot));
  ClickIn(run, ResultsOkBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();

  const std::vector<std::string> tones = Tones();
  EXPECT_EQ(Count(tones, "900 35"), 30);
  // Together with the count above, this shows that no other tone was played.
  EXPECT_EQ(tones.size(), 30u);
  const std::vector<std::string> log = Log();
  const std::vector<std::string> levels = Starting(log, " Niveau ");
  ASSERT_EQ(levels.size(), 4u);
  // A right placement earns 5 points at level 1, 10 at level 2, 15 at level 3 and 20 at level 4:
  // 12 x 5 = 60, 6 x 10 = 60, 6 x 15 = 90 and 6 x 20 = 120, which add up to the 330 of the total
  // line.
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:  12  Mauvais:   0  Points:   60");
  EXPECT_EQ(BeforeTime(levels[1]), " Niveau 2   Bon:   6  Mauvais:   0  Points:   60");
  EXPECT_EQ(BeforeTime(levels[2]), " Niveau 3   Bon:   6  Mauvais:   0  Points:   90");
  EXPECT_EQ(BeforeTime(levels[3]), " Niveau 4   Bon:   6  Mauvais:   0  Points:  120");
  EXPECT_EQ(ObjectsOf(levels[0]), "Nb Objet:  2");
  EXPECT_EQ(ObjectsOf(levels[3]), "Nb Objet:  1");
  const std::vector<std::string> total = Starting(log, "  Total :");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(BeforeTime(total[0]), "  Total :   Bon:  30  Mauvais:   0  Points:  330");
  EXPECT_EQ(ObjectsOf(total[0]), "Nb Objet:  5");
}

TEST_P(EndToEnd, WrongPlacementLowersThePointsAndDropsTheHighlight) {
  Levels(1, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  const std::vector<int> before = last;
  const int code = views[1].code;
  ClickIn(run, ThumbBox(1));
  const std::vector<int> selected = TakeShot(run, "selected");
  EXPECT_GT(SelectionPixels(selected, 1), 300) << "the selected thumbnail is outlined";
  const HitBox wrong = PlaceBoxOf(OtherCode(code));
  ClickIn(run, wrong);
  const std::vector<int> after = LookAt(run, "wrong");
  EXPECT_EQ(SelectionPixels(after, 1), 0) << "the highlight is gone";
  // Both edges are counted, so the area inset by 2 has width - 3 columns and height - 3 rows: a
  // box of 110 by 105 must hold 107 x 102 = 10914 pixels of the plain face colour.
  EXPECT_EQ(CountInShot(after, ColorPlaceFace, wrong.x1 + 2, wrong.y1 + 2, wrong.x2 - 2, wrong.y2 - 2),
            (wrong.x2 - wrong.x1 - 3) * (wrong.y2 - wrong.y1 - 3))
      << "nothing is drawn in the wrong place";
  EXPECT_EQ(Differences(before, after, ThumbLeft[1] + 1, ThumbTop[1] + 1, ThumbLeft[1] + 79, ThumbTop[1] + 73), 0)
      << "the thumbnail is not marked used";
  EXPECT_GT(Differences(before, after, 520, 462, 628, 476), 0) << "the points changed";
  ASSERT_FALSE(Tones().empty());
  EXPECT_EQ(Tones().back(), "80 400");
  // The view selection asks again: the same view now goes to its place.
  Place(1, code);
  QuitAndLeave();
  // The whole list is compared, so selecting a view, quitting and confirming must not add tones.
  EXPECT_EQ(Tones(), (std::vector<std::string>{"80 400", "900 35"}));
  const std::vector<std::string> levels = Starting(Log(), " Niveau 1");
  ASSERT_EQ(levels.size(), 1u);
  // One right at +5 and one wrong at -5 leave 0 points.
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:   1  Mauvais:   1  Points:    0");
}

// A symmetric piece: its right and left views are one drawing, which the driver reads as
// the right view twice. The pupil puts the first of the two in the left view's place on
// one object and in the right view's on the next: whatever the shuffle, each time is
// right, and the other thumbnail stays free for the other place. Four objects, so that
// a program that took one of the two for wrong would rarely pass by chance.
TEST_P(EndToEnd, ASymmetricPieceTakesEitherOfItsEqualViewsInEitherPlace) {
  Levels(1, 1, 1, 1);
  std::vector<ObjectRecordType> objects;
  for (int o = 0; o < 5; ++o) objects.push_back(FixtureSymmetricObject(o));  // one left over: no promotion
  WriteWholeFile(folder + "/TAV1.NBR", FixtureLevelBytes(objects));
  Start(1);
  for (int object = 0; object < 4; ++object) {
    const std::string name = "object" + std::to_string(object);
    ThumbView views[7];
    Read(name, views);
    std::vector<int> equal;
    for (int k = 1; k <= 6; ++k)
      if (views[k].code == ViewDroite) equal.push_back(k);
    ASSERT_EQ(equal.size(), 2u) << name;
    const int first = object % 2 == 0 ? ViewGauche : ViewDroite;
    Place(equal[0], first);
    const std::vector<int> placed = LookAt(run, name + "-first");
    ThumbView after[7];
    ReadThumbnails(placed, after);
    EXPECT_TRUE(after[equal[0]].used) << name;
    EXPECT_FALSE(after[equal[1]].used) << name;
    const HitBox box = PlaceBoxOf(first);
    EXPECT_GT(CountInShot(placed, ColorPlacedLines, box.x1, box.y1, box.x2, box.y2), 100) << name;
    Place(equal[1], ViewDroite + ViewGauche - first);
    ASSERT_TRUE(PlaceRemainingViews(run, name + "-rest")) << Err();
  }
  QuitAndLeave();
  EXPECT_EQ(Tones(), std::vector<std::string>(24, "900 35"));
  const std::vector<std::string> levels = Starting(Log(), " Niveau 1");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:  24  Mauvais:   0  Points:  120");
  EXPECT_EQ(ObjectsOf(levels[0]), "Nb Objet:  4");
}

TEST_P(EndToEnd, ThirdAndFourthWrongPlacementsInARowWarn) {
  Levels(1, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  const int code = views[2].code;
  for (int n = 1; n <= 4; ++n) {
    Place(2, OtherCode(code));
    // The first two wrong placements show no box, so there is nothing to compare or dismiss. From
    // the third on, the box has to be closed before the next placement can be made.
    if (n < 3) continue;
    const std::vector<int> box = LookAt(run, "warning-" + std::to_string(n));
    const bool first = n == 3;
    const std::vector<int> wanted =
        Reference("wanted-warning", WarningOkBox(), [first] { ShowWrongWarning(215, 155, first); });
    ASSERT_FALSE(box.empty()) << Err();
    EXPECT_EQ(MessageDifferences(box, wanted, 155), 0) << "wrong placement " << n;
    ClickIn(run, WarningOkBox());
  }
  Place(2, code);
  QuitAndLeave();
  EXPECT_EQ(Count(Tones(), "80 400"), 4);
  EXPECT_EQ(Tones().back(), "900 35");
  const std::vector<std::string> levels = Starting(Log(), " Niveau 1");
  ASSERT_EQ(levels.size(), 1u);
  // 1 x 5 - 4 x 5 = -15: the points may go below zero.
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:   1  Mauvais:   4  Points:  -15");
}

TEST_P(EndToEnd, QuitCancelledDuringTheViewSelectionGoesOnWithTheObject) {
  Levels(2, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  Place(3, views[3].code);
  // Both this shot and the one after the cancel are taken with the pointer parked, so it cannot
  // cause a difference between them.
  const std::vector<int> before = LookAt(run, "one-placed");
  ClickIn(run, QuitBox());
  const std::vector<int> asking = TakeShot(run, "asking");
  EXPECT_GT(Differences(before, asking, 215, 155, 440, 260), 1000) << "the quit box is shown";
  ClickIn(run, ConfirmCancelBox());
  const std::vector<int> back = LookAt(run, "cancelled");
  // Everything is as it was but the hint line, which the box emptied.
  EXPECT_EQ(Differences(before, back, 0, 0, 639, 455), 0);
  ASSERT_TRUE(PlaceRemainingViews(run, "rest")) << Err();
  Read("second-object", views);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(views[k].used) << "a fresh object, thumbnail " << k;
  QuitAndLeave();
  // The view placed before the quit box is still marked used and is skipped by
  // PlaceRemainingViews, so the object gives 1 + 5 = 6 tones.
  EXPECT_EQ(Count(Tones(), "900 35"), 6);
  const std::vector<std::string> levels = Starting(Log(), " Niveau 1");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:   6  Mauvais:   0  Points:   30");
  EXPECT_EQ(ObjectsOf(levels[0]), "Nb Objet:  1");
}

TEST_P(EndToEnd, QuitCancelledDuringThePlaceSelectionKeepsTheSelectedView) {
  Levels(1, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  ClickIn(run, ThumbBox(4));
  ClickIn(run, QuitBox());
  ClickIn(run, ConfirmCancelBox());
  const std::vector<int> back = TakeShot(run, "cancelled");
  EXPECT_GT(SelectionPixels(back, 4), 300) << "the same view is still selected";
  // The next click goes straight to the place selection.
  ClickIn(run, PlaceBoxOf(views[4].code));
  Read("placed", views);
  EXPECT_TRUE(views[4].used);
  QuitAndLeave();
  // A single tone shows that the click on the place completed the selection made before the quit
  // box, with no wrong placement in between.
  EXPECT_EQ(Tones(), (std::vector<std::string>{"900 35"}));
}

TEST_P(EndToEnd, QuitConfirmedShowsTheTotalsSoFarWithoutTheUnfinishedObject) {
  Levels(1, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  Place(1, views[1].code);
  Place(2, views[2].code);
  Place(3, OtherCode(views[3].code));
  ClickIn(run, ThumbBox(5));  // quit from the place selection
  QuitAndLeave();
  EXPECT_TRUE(ResultsShown(results));
  const std::vector<std::string> log = Log();
  const std::vector<std::string> total = Starting(log, "  Total :");
  ASSERT_EQ(total.size(), 1u);
  // Two right and one wrong at level 1: 10 - 5 = 5. Placements count even though their object was
  // not finished, while the object count below stays 0.
  EXPECT_EQ(BeforeTime(total[0]), "  Total :   Bon:   2  Mauvais:   1  Points:    5");
  EXPECT_EQ(ObjectsOf(total[0]), "Nb Objet:  0");
  ASSERT_FALSE(log.empty());
  // The log closes with a rule of 78 characters; byte C4 is the horizontal line in code page 437.
  EXPECT_EQ(log.back(), std::string(78, '\xC4'));
}

TEST_P(EndToEnd, QuitConfirmedDuringTheViewSelection) {
  Levels(1, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  Place(6, views[6].code);
  QuitAndLeave();
  EXPECT_TRUE(ResultsShown(results));
  const std::vector<std::string> total = Starting(Log(), "  Total :");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(BeforeTime(total[0]), "  Total :   Bon:   1  Mauvais:   0  Points:    5");
  EXPECT_EQ(ObjectsOf(total[0]), "Nb Objet:  0");
}

TEST_P(EndToEnd, LevelChosenDuringAnObjectAbandonsIt) {
  // Level 2 has two objects, so that finishing one brings up a fresh object to read and not the
  // promotion box.
  Levels(1, 2, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  Place(1, views[1].code);
  Place(2, views[2].code);
  ClickIn(run, ThumbBox(3));  // from the place selection
  ClickIn(run, LevelButtonBox());
  ClickIn(run, LevelRowBox(2));
  Read("level-2", views);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(views[k].used) << "a fresh object, thumbnail " << k;
  // last is the shot just read at level 2: the thumbnail selected in the abandoned object must not
  // stay outlined.
  EXPECT_EQ(SelectionPixels(last, 3), 0);
  ASSERT_TRUE(PlaceRemainingViews(run, "level-2-object")) << Err();
  Read("level-2-second", views);
  QuitAndLeave();
  const std::vector<std::string> log = Log();
  const std::vector<std::string> levels = Starting(log, " Niveau ");
  // Levels that were not worked on get no line, so only 1 and 2 appear. The abandoned object keeps
  // its 2 x 5 = 10 points but is not counted as an object.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:   2  Mauvais:   0  Points:   10");
  EXPECT_EQ(ObjectsOf(levels[0]), "Nb Objet:  0");
  EXPECT_EQ(BeforeTime(levels[1]), " Niveau 2   Bon:   6  Mauvais:   0  Points:   60");
  EXPECT_EQ(ObjectsOf(levels[1]), "Nb Objet:  1");
  EXPECT_EQ(ObjectsOf(Starting(log, "  Total :").at(0)), "Nb Objet:  1");
}

TEST_P(EndToEnd, TurnButtonBelowLevelFourOnly) {
  Levels(1, 1, 1, 1);
  Start(3);
  const std::vector<int> first = LookAt(run, "drawing-1");
  ClickIn(run, TurnBox());
  const std::vector<int> turned = LookAt(run, "drawing-8");
  // This area begins just right of and below the button, so a change of icon alone cannot satisfy
  // it; the icon is checked separately on the next line.
  EXPECT_GT(Differences(first, turned, 31, 58, 174, 199), 100) << "the other perspective";
  EXPECT_GT(Differences(first, turned, 11, 38, 29, 56), 10) << "the other icon";
  ClickIn(run, TurnBox());
  const std::vector<int> back = LookAt(run, "drawing-1-again");
  EXPECT_EQ(Differences(first, back, 8, 35, 176, 201), 0);
  // At level 4 the corner of the frame holds no button and does nothing.
  ClickIn(run, LevelButtonBox());
  ClickIn(run, LevelRowBox(4));
  const std::vector<int> level4 = LookAt(run, "level-4");
  // Columns 10 to 30 and rows 37 to 57 are 21 each with both ends counted, so the whole corner
  // must have the plain face colour.
  EXPECT_EQ(CountInShot(level4, ColorPerspectiveFace, 10, 37, 30, 57), 21 * 21) << "no turn button";
  ClickIn(run, TurnBox());
  const std::vector<int> still = LookAt(run, "level-4-clicked");
  EXPECT_EQ(Differences(level4, still, 8, 35, 176, 201), 0);
  QuitAndLeave();
}

TEST_P(EndToEnd, ScoreBoxStaysOpenFromObjectToObjectUntilClosed) {
  Levels(2, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("closed", views);
  const std::vector<int> closed = last;
  ClickIn(run, ScoreButtonBox());
  const std::vector<int> open = TakeShot(run, "open");
  EXPECT_EQ(ShotPixel(open, 550, 407), ColorPanel) << "the score box is shown";
  ASSERT_TRUE(PlaceRemainingViews(run, "first")) << Err();
  Read("next-object", views);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(views[k].used) << "a fresh object, thumbnail " << k;
  EXPECT_EQ(ShotPixel(last, 550, 407), ColorPanel) << "still open on the next object";
  ClickIn(run, ScoreCloseBox());
  const std::vector<int> shut = LookAt(run, "shut");
  // The area ends at row 459, above the points field, whose value has changed since the first shot
  // because of the six placements.
  EXPECT_EQ(Differences(closed, shut, 475, 360, 626, 459), 0) << "the desktop is back";
  QuitAndLeave();
}

// The level file was sound when the list opened it, and is damaged during the work: the
// next object cannot be read, the pupil is told, and the run ends with its results.
TEST_P(EndToEnd, ADamagedNextObjectEndsTheWorkWithTheResultsAndTheLog) {
  Levels(2, 1, 1, 1);
  Start(1);
  ThumbView views[7];
  Read("object", views);
  std::string bytes = FixtureLevelBytes(2);
  SetVisibleCount(bytes, 0, 4, 500);
  SetVisibleCount(bytes, 1, 4, 500);
  // The file is replaced while the first object is already on the screen. That object can still be
  // finished, as the six right tones below show, and the damage is met only when the next one is
  // read.
  WriteWholeFile(folder + "/TAV1.NBR", bytes);
  ASSERT_TRUE(PlaceRemainingViews(run, "first"));
  const std::vector<int> error = LookAt(run, "read-error");
  const std::vector<int> wanted = Reference("wanted-error", ReadErrorOkBox(),
                                            [] { ShowReadError(215, 155, "TAV1.NBR", Cp("objet illisible")); });
  EXPECT_EQ(Differences(error, wanted, 217, 158, 433, 270), 0) << "the read error naming the file";
  ClickIn(run, ReadErrorOkBox());
  // QuitAndLeave does not fit here: the program goes to the results by itself once the error is
  // acknowledged, with no quit to confirm.
  results = TakeShot(run, "results");
  EXPECT_TRUE(ResultsShown(results));
  ClickIn(run, ResultsOkBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  EXPECT_EQ(Count(Tones(), "900 35"), 6);
  // The read error sounds the same tone as a wrong placement, yet the log below still shows no
  // wrong one.
  EXPECT_EQ(Tones().back(), "80 400");
  const std::vector<std::string> log = Log();
  const std::vector<std::string> levels = Starting(log, " Niveau ");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(BeforeTime(levels[0]), " Niveau 1   Bon:   6  Mauvais:   0  Points:   30");
  EXPECT_EQ(ObjectsOf(Starting(log, "  Total :").at(0)), "Nb Objet:  1");
  EXPECT_EQ(log.back(), std::string(78, '\xC4'));
}

TEST_P(EndToEnd, WorkingTimeIgnoresTheClockSetBack) {
  // Half a minute after 9:00 the clock goes back to about 8:00, so by time of day the work would
  // end before it began.
  MinuteOfWork("", "shift -01:00:00\n", "\x85  9: 0 ");
}

TEST_P(EndToEnd, WorkingTimeIgnoresTheClockSetForward) {
  // By time of day the work would last about 61 minutes; the log must still say one.
  MinuteOfWork("", "shift +01:00:00\n", "\x85  9: 0 ");
}

TEST_P(EndToEnd, WorkingTimeIgnoresTheEndOfSummerTime) {
  // The first wait carries the clock from 02:59:50 past 03:00, and the shift then puts it back
  // just after 02:00, earlier than the start.
  MinuteOfWork("time 02:59:50\n", "shift -01:00:00\n", "\x85  2:59 ");
}

TEST_P(EndToEnd, WorkingTimeCountsAcrossMidnight) {
  // No shift is needed: the first wait alone takes the clock from 23:59:40 past midnight, so the
  // end has a smaller time of day than the start.
  MinuteOfWork("time 23:59:40\n", "", "\x85 23:59 ");
}

// Each test runs twice, and the suffix Mouse or Keyboard in its name tells which mode failed.
INSTANTIATE_TEST_SUITE_P(Modes, EndToEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& mode) { return mode.param ? "Keyboard" : "Mouse"; });

}  // namespace
