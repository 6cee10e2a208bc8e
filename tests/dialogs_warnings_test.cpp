/*
 * Runs the message boxes from scripted input and judges them by the pixels they draw, the state
 * they leave and the tones they sound. A script normally takes a shot while a box waits and then
 * clicks its button, so the dialog call returns and the test can read the shot back from disk.
 * Shots and the live screen are both turned into palette indices, which lets message lines be
 * compared with the same text drawn alone. StartOn has to come before a dialog call, as it loads
 * the script, draws the background and selects mouse mode.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "platform/surface/surface.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"
#include "support/png_file.h"

namespace {

// Top left corner handed to most boxes. The click points in the scripts are absolute, so changing
// X or Y means moving those points as well.
constexpr int X = 215;
constexpr int Y = 155;

std::string ShotFolder() {
  const std::string folder = std::string(TAV_BUILD_DIR) + "/test-shots";
  std::filesystem::create_directories(folder);
  return folder;
}

// A shot read back as palette indices of the palette in force (-1 for a colour it lacks).
std::vector<int> ReadShot(const std::string& name) {
  // Without pixels the result is empty, and callers assert on that before they index into it.
  const std::vector<uint8_t> rgb = ReadRgbPng(ShotFolder() + "/" + name + ".png").rgb;
  if (rgb.empty()) return {};
  std::vector<int> pixels(rgb.size() / 3, -1);
  // The search does not stop at a match, so if two palette entries hold the same colour the higher
  // index wins.
  for (size_t i = 0; i < pixels.size(); ++i)
    for (int c = 0; c < 16; ++c)
      if (std::memcmp(Graph.palette[static_cast<size_t>(c)].data(), &rgb[3 * i], 3) == 0) pixels[i] = c;
  return pixels;
}

// The index is row by row: (255, 160) is 160 * 640 + 255 = 102655. at() throws past the end of the
// picture, but an x above 639 lands silently in the next row.
int At(const std::vector<int>& shot, int x, int y) { return shot.at(static_cast<size_t>(y * 640 + x)); }

// The pixels of one colour within a rectangle, as a mask.
std::vector<bool> Mask(const std::vector<int>& pixels, int colour, int x1, int y1, int x2, int y2) {
  // Both bounds are inclusive and the order is row by row, so two masks can be compared only when
  // they come from rectangles of the same size.
  std::vector<bool> mask;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) mask.push_back(At(pixels, x, y) == colour);
  return mask;
}

// Widened to int so that At and Mask work on the screen as well as on shots, whose -1 would not
// fit in a byte.
std::vector<int> ScreenInts() {
  const std::vector<uint8_t> s = Screen();
  return {s.begin(), s.end()};
}

// What a message line looks like alone: the text in the message font on white, masked in
// the rows it owns.
std::vector<bool> LineAlone(const std::string& utf8, int x, int y, int firstRow, int lastRow) {
  StartHeadlessSurfaceOnly("");
  SetFillStyle(SolidFill, 15);
  const PointType all[4] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  // The polygon's outline takes the drawing colour, so it is made white like the fill before black
  // is chosen for the text.
  SetColor(15);
  FillPoly(4, all);
  SetTextStyle(SmallFont, HorizDir, 4);
  SetColor(0);
  OutTextXY(x, y, Cp(utf8));
  return Mask(ScreenInts(), 0, X + 5, firstRow, X + 215, lastRow);
}

void DrawExercise() {
  DrawDesktop();
  DrawExerciseScreen();
}

// Leaves mouse mode on; a test of the keyboard has to switch it off after this call.
void StartOn(const std::string& script) {
  StartHeadless(script);
  ScriptSetShotFolder(ShotFolder());
  DrawExercise();
  MouseMode = true;
}

bool InHintField(int x, int y) { return x >= 5 && x <= 479 && y >= 460 && y <= 477; }

enum Dialog { Quit, ReadError, Damaged, EndOfWork, WarningFirst, WarningLater };

struct DialogCase {
  Dialog dialog;
  const char* shot;
  const char* click;  // a point the mouse reports inside the dialog's button
};

// Each click must hit a button of its own box, or the box goes on waiting and the script runs out.
const DialogCase Dialogs[] = {
    {Quit, "dialog-quit", "click 370 236"},
    {ReadError, "dialog-read-error", "click 320 252"},
    {Damaged, "dialog-damaged-file", "click 320 252"},
    {EndOfWork, "dialog-end", "click 320 188"},
    {WarningFirst, "dialog-warning-first", "click 320 244"},
    {WarningLater, "dialog-warning-later", "click 320 244"},
};

void RunDialog(Dialog dialog) {
  switch (dialog) {
    case Quit: ConfirmQuit(X, Y); break;
    case ReadError: ShowReadError(X, Y, Cp("TAV3.NBR")); break;
    // The fourth argument changes the message: with it the file is called damaged and the problem
    // is printed below, without it the file is called missing.
    case Damaged: ShowReadError(X, Y, Cp("TAV2.NBR"), Cp("objet 3 : dessin 5 : trop de points")); break;
    case EndOfWork: ShowEndOfWork(X, 115); break;
    case WarningFirst: ShowWrongWarning(X, Y, true); break;
    case WarningLater: ShowWrongWarning(X, Y, false); break;
  }
}

TEST(Dialogs, EachLeavesTheScreenAsItFoundItButTheHint) {
  for (const DialogCase& c : Dialogs) {
    StartOn(std::string("shot ") + c.shot + "\n" + c.click + "\n");
    // A hint that is not empty, so that finding the field blank afterwards proves the dialog
    // cleared it.
    ShowHint("Bonjour");
    const std::vector<uint8_t> before = Screen();
    const int blocks = LiveImageBlocks();
    RunDialog(c.dialog);
    const std::vector<uint8_t> after = Screen();
    int changed = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const size_t i = static_cast<size_t>(y * 640 + x);
        changed += !InHintField(x, y) && after[i] != before[i];
      }
    EXPECT_EQ(changed, 0) << c.shot;
    EXPECT_EQ(LiveImageBlocks(), blocks) << c.shot;
    // The hint line is left empty.
    EXPECT_EQ(Pix(40, 468), ColorFace) << c.shot;
    int hint = 0;
    // One pixel inside the field on every side, which leaves its border out of the count.
    for (int y = 461; y <= 476; ++y)
      for (int x = 6; x <= 478; ++x) hint += Pix(x, y) != ColorFace;
    EXPECT_EQ(hint, 0) << c.shot;
    // The shot was taken while the box waited: its title bar is on it.
    const std::vector<int> shot = ReadShot(c.shot);
    ASSERT_FALSE(shot.empty()) << c.shot;
    const int top = c.dialog == EndOfWork ? 115 : Y;
    EXPECT_EQ(At(shot, X + 40, top + 5), ColorTitleBar) << c.shot;
  }
}

struct LineCase {
  const char* text;
  int x, y;
};

// Compares each line of the shot with the line drawn alone, in the rows it owns.
void ExpectLines(const std::string& shotName, const std::vector<LineCase>& lines, int lastRow) {
  const int text = ColorText;  // read before the lines alone reset the run
  const std::vector<int> shot = ReadShot(shotName);
  ASSERT_FALSE(shot.empty()) << shotName;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The title bar may cover the first line's top row; accents rise one row above a line.
    const int first = i == 0 ? lines[i].y + 1 : lines[i].y - 1;
    // Lines at rows 185, 200 and 215 with lastRow 230 own rows 186 to 198, 199 to 213 and 214 to
    // 230: no overlap and no gap. lastRow must stop above anything else drawn in the text colour,
    // which the line alone would lack.
    const int last = i + 1 < lines.size() ? lines[i + 1].y - 2 : lastRow;
    const std::vector<bool> alone = LineAlone(lines[i].text, lines[i].x, lines[i].y, first, last);
    EXPECT_EQ(Mask(shot, text, X + 5, first, X + 215, last), alone) << shotName << ": " << lines[i].text;
    // Two blank masks would compare equal, so the reference line must have some ink of its own.
    int ink = 0;
    for (bool b : alone) ink += b;
    EXPECT_GT(ink, 10) << lines[i].text;
  }
}

TEST(Dialogs, WrongWarningHasTwoSetsOfLines) {
  // One script serves both calls: the first click closes the first box, and the second shot is
  // then taken in the second box.
  StartOn("shot warning-first-lines\nclick 320 244\nshot warning-later-lines\nclick 320 244\n");
  ShowWrongWarning(X, Y, true);
  ShowWrongWarning(X, Y, false);
  ExpectLines("warning-first-lines",
              {{"  Plus de deux tentatives fausses.", X + 10, Y + 30},
               {"         Réfléchis bien ... ", X + 10, Y + 45},
               {"   La prochaine doit être bonne.", X + 10, Y + 60}},
              Y + 75);
  ExpectLines("warning-later-lines",
              {{"   Trop de mauvaises réponses !", X + 10, Y + 30},
               {"      Un effort, voyons ... ", X + 10, Y + 45},
               {"        Tu dois trouver.", X + 10, Y + 60}},
              Y + 75);
}

TEST(Dialogs, QuitAndEndMessages) {
  StartOn("shot quit-lines\nclick 370 236\nshot end-lines\nclick 320 188\n");
  ConfirmQuit(X, Y);
  ShowEndOfWork(X, 115);
  ExpectLines("quit-lines", {{"         Quitter TAV ?", X + 10, Y + 40}}, Y + 68);
  ExpectLines("end-lines", {{"Le travail est terminé ! Bravo ...", X + 20, 115 + 40}}, 115 + 58);
}

TEST(Dialogs, MissingFileNamesTheFile) {
  StartOn("shot missing-lines\nclick 320 252\n");
  ShowReadError(X, Y, Cp("TAV3.NBR"));
  ExpectLines("missing-lines", {{"Le fichier TAV3.NBR est inexistant!", X + 10, Y + 45}}, Y + 83);
}

TEST(Dialogs, DamagedFileNamesTheFileAndTheProblem) {
  StartOn("shot damaged-lines\nclick 320 252\n");
  ShowReadError(X, Y, Cp("TAV2.NBR"), Cp("objet 3 : dessin 5 : trop de points"));
  ExpectLines("damaged-lines",
              {{"Le fichier TAV2.NBR est abîmé :", X + 10, Y + 45},
               {"objet 3 : dessin 5 : trop de points", X + 10, Y + 57}},
              Y + 83);
}

TEST(Dialogs, LongProblemIsWrappedInsideThePanel) {
  const std::string problem =
      "objet 12 : dessin 4 : le nombre de points visibles (120) dépasse le maximum de cent "
      "points que le programme sait dessiner";
  StartOn("shot long-problem\nclick 320 252\n");
  ShowReadError(X, Y, Cp("TAV4.NBR"), Cp(problem));
  const std::vector<int> shot = ReadShot("long-problem");
  ASSERT_FALSE(shot.empty());
  int lines = 0, outside = 0;
  // Each line is looked for in the rows of its letters' bodies only: the descenders of
  // one line reach the rows where the next line's accents would stand.
  for (int row = 0; row < 3; ++row) {
    const int y = Y + 57 + 12 * row;
    int ink = 0;
    // The three rows start at 212, 224 and 236. The limit Y + 84 = 239 cuts the last one to rows
    // 237 and 238, and the count of two requires that it stays blank.
    for (int yy = y + 1; yy < y + 9 && yy < Y + 84; ++yy)
      for (int x = X + 2; x <= X + 218; ++x) ink += At(shot, x, yy) == ColorText;
    lines += ink > 0;
  }
  for (int y = Y + 40; y < Y + 84; ++y)
    for (int x = X + 211; x <= X + 225; ++x) outside += At(shot, x, y) == ColorText;
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(outside, 0);
}

TEST(Dialogs, ReadErrorDrawsTheWarningDisc) {
  StartOn("shot disc\nclick 320 252\n");
  ShowReadError(X, Y, Cp("TAV3.NBR"));
  const std::vector<int> shot = ReadShot("disc");
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(At(shot, X + 8, Y + 15), ColorMarker);
  EXPECT_EQ(At(shot, X + 12, Y + 8), ColorMarker);
  // Four columns left of the first disc point the title bar must still show, which bounds the disc
  // on that side.
  EXPECT_EQ(At(shot, X + 4, Y + 15), ColorTitleBar);
  int mark = 0;
  for (int y = Y + 10; y <= Y + 25; ++y)
    for (int x = X + 10; x <= X + 25; ++x) mark += At(shot, x, y) == ColorText;
  EXPECT_GT(mark, 10);
}

TEST(Dialogs, ReadErrorSoundsItsToneOnce) {
  StartOn("click 320 252\n");
  ShowReadError(X, Y, Cp("TAV3.NBR"));
  // Asserted before the entries are read, since indexing an empty list would be undefined.
  ASSERT_EQ(RecordedTones().size(), 1u);
  EXPECT_EQ(RecordedTones()[0].hz, 80);
  EXPECT_EQ(RecordedTones()[0].ms, 400);
}

// With no input at all the run ends at the box's first wait: by then the tone has been
// heard in full, and the screen shows the box.
TEST(Dialogs, ReadErrorToneIsOverBeforeTheBoxWaits) {
  const std::string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  const std::string tones = folder + "/tones.txt";
  // The statement runs in a child process, so the environment variable and the shot folder stay
  // unchanged here, and only the files it writes bring its results back.
  EXPECT_EXIT(
      {
        ::setenv("TAV_TONES", tones.c_str(), 1);
        StartOn("");
        ScriptSetShotFolder(folder);
        ShowReadError(X, Y, Cp("TAV3.NBR"));
      },
      ::testing::ExitedWithCode(3), "script ended");
  EXPECT_EQ(ReadWholeFile(tones), "80 400\n");
  ASSERT_TRUE(std::filesystem::exists(folder + "/end.png"));
  // ReadShot looks only in ShotFolder, and a copy from an earlier run may already be there.
  std::filesystem::copy_file(folder + "/end.png", ShotFolder() + "/read-error-end.png",
                             std::filesystem::copy_options::overwrite_existing);
  // The box was drawn in the child, so this process needs a graphics start of its own to have a
  // palette for ReadShot.
  StartHeadless("");
  const std::vector<int> shot = ReadShot("read-error-end");
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(At(shot, X + 40, Y + 5), ColorTitleBar);
}

TEST(Dialogs, OtherDialogsMakeNoSound) {
  StartOn("click 370 236\nclick 320 188\nclick 320 244\n");
  ConfirmQuit(X, Y);
  ShowEndOfWork(X, 115);
  ShowWrongWarning(X, Y, true);
  EXPECT_TRUE(RecordedTones().empty());
}

struct QuitCase {
  const char* script;
  bool runOver, keepObject;
};

TEST(QuitExercise, OkEndsTheRunCancelKeepsTheObject) {
  const QuitCase cases[] = {
      {"click 280 236\n", true, false},
      {"click 370 236\n", false, true},
  };
  for (const QuitCase& c : cases) {
    StartOn(c.script);
    ShowHint("Bonjour");
    // Starts as the opposite of the expected value, so QuitExercise has to write RunOver in both
    // cases.
    RunOver = !c.runOver;
    KeepObject = false;
    QuitExercise();
    EXPECT_EQ(RunOver, c.runOver) << c.script;
    EXPECT_EQ(KeepObject, c.keepObject) << c.script;
    int hint = 0;
    for (int y = 461; y <= 476; ++y)
      for (int x = 6; x <= 478; ++x) hint += Pix(x, y) != ColorFace;
    EXPECT_EQ(hint, 0);
  }
}

TEST(ConfirmQuit, KeyboardEnterAtOnceDoesNothing) {
  StartOn("key Enter\nkey Right\nkey Enter\n");
  MouseMode = false;
  EXPECT_TRUE(ConfirmQuit(X, Y));
  // One Right step moves the pointer 10 pixels, from 335 to 345. Had the first Enter closed the
  // box, it would still be at 335.
  EXPECT_EQ(PointerX, 345);
  EXPECT_EQ(PointerY, 235);
}

}  // namespace

namespace {

// Said before the work starts, so that the pupil can still call the teacher.
TEST(Dialogs, UnloggedWarningTellsThePupilToCallTheTeacher) {
  StartOn("shot dialog-unlogged\nclick 320 267\n");
  ShowUnloggedWarning(X, Y);
  // The lines are 14 rows apart here, so they own rows 191 to 202, 203 to 216 and 217 to 233.
  ExpectLines("dialog-unlogged",
              {{"Tes résultats ne pourront pas être", X + 10, Y + 35},
               {"notés dans TAV.BIL. Appelle ton", X + 10, Y + 49},
               {"professeur.", X + 10, Y + 63}},
              Y + 78);
}

}  // namespace
