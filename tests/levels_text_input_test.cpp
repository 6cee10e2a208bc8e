/*
 * Scripted keystrokes drive the first-name box and the line editor, and the tests check the text
 * that comes back and the pixels left behind. The script goes to StartHeadless before the call
 * under test, since the box and the editor take their keys from it while they run. Name tests go
 * through AskFirstName over the desktop; editor tests run EditLine on a plain field. The screen
 * keeps its contents after the call, so cells can be counted once the editor has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_state.h"
#include "levels/text_input.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/script/script.h"
#include "pupil/first_name.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

constexpr int FieldX = 100, FieldY = 200;  // an editor's origin: cell k starts at x + 8k
constexpr int Paper = 7, Ink = 1;

std::string NameTyped(const std::string& script) {
  StartHeadless(script);
  DrawDesktop();
  // A leftover value, so that a box that kept or appended to the caller's text would fail the
  // comparisons.
  std::string name = "not empty";
  AskFirstName(215, 155, name);
  return name;
}

// Runs the editor alone on a plain paper field, so that its cells can be read afterwards.
std::string EditedOnPaper(const std::string& script) {
  StartHeadless(script);
  SetFillStyle(SolidFill, Paper);
  // The outline is drawn in the paper colour too. The band from y 150 to 250 holds the cells (rows
  // 200 to 207) and the cursor's row 208, so any other colour there comes from the editor.
  SetColor(Paper);
  const PointType field[4] = {{0, 150}, {639, 150}, {639, 250}, {0, 250}};
  FillPoly(4, field);
  std::string text;
  EditLine(text, FieldX, FieldY, Ink, Paper, 15, true);
  return text;
}

// Counts ink in one 8 by 8 cell: cell 1 covers x 108 to 115 and y 200 to 207. Zero means the cell
// is blank.
int InkedPixelsInCell(int cell) {
  int count = 0;
  for (int y = FieldY; y < FieldY + 8; ++y) {
    for (int x = FieldX + 8 * cell; x < FieldX + 8 * cell + 8; ++x) count += Pix(x, y) == Ink;
  }
  return count;
}

// Twenty letters typed give the first fifteen, and a Backspace then removes the fifteenth, not one
// of the refused ones. Enter on an empty name does not close the box: after A is erased, Enter is
// passed over and B still gets in. Left and Home arrive like Right, as a zero and then 75 or 71,
// which are 'K' and 'G'.
TEST(NameBox, KeySequencesAndTheNameTheyGive) {
  struct Case {
    const char* script;
    const char* name;
  } cases[] = {
      {"type Camille\nkey Enter\n", "Camille"},
      {"type Anne Marie-Jo\nkey Enter\n", "Anne Marie-Jo"},
      {"type ABCDEFGHIJKLMNOPQRST\nkey Enter\n", "ABCDEFGHIJKLMNO"},
      {"type ABCDEFGHIJKLMNOPQRST\nkey Backspace\nkey Enter\n", "ABCDEFGHIJKLMN"},
      {"type ABCDEFGHIJKLMNOPQRST\nkey Backspace\nkey Z\nkey Enter\n", "ABCDEFGHIJKLMNZ"},
      {"type ABCDEFGHIJKLMNO\nkey Backspace\nkey Backspace\nkey Enter\n", "ABCDEFGHIJKLM"},
      {"type Zoé2!\nkey Enter\n", "Zoé"},  // digits, punctuation
      {"type Héloïse François\nkey Enter\n", "Héloïse Françoi"},
      {"type Maël-Noé Jérémy!\nkey Enter\n", "Maël-Noé Jérémy"},
      {"type ÉÇÄÖÜ àâäçèêëîïô\nkey Enter\n", "ÉÇÄÖÜ àâäçèêëîï"},
      {"type ôöùûüÿ\nkey Enter\n", "ôöùûüÿ"},
      {"type Åsa Æmilie Ñuño ìlo\nkey Enter\n", "sa milie uo lo"},  // no French name's
      {"key Space\nkey -\nkey 1\nkey £\nkey é\ntype Al\nkey Enter\n", "éAl"},  // a letter first
      {"key Enter\nkey Backspace\nkey L\nkey Enter\n", "L"},           // before the first letter
      {"key A\nkey Backspace\nkey Backspace\nkey Enter\nkey B\nkey Enter\n", "B"},
      {"key A\nkey Backspace\nkey -\nkey B\nkey Enter\n", "-B"},  // erased, then anything
      {"key A\nkey Escape\nkey Enter\n", "A"},
      {"key A\nkey Right\nkey Enter\n", "AM"},  // 0 then 77: the zero refused, 'M' kept
      {"key A\nkey Left\nkey Home\nkey Enter\n", "AKG"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8(NameTyped(c.script)), c.name) << c.script;
}

// A name handed in from outside (a learning platform's) goes by the box's rules: it comes
// out as the box gives it when the same characters are typed there.
TEST(NameBox, ANameFromOutsideIsTheOneTheBoxWouldGive) {
  const char* texts[] = {"Zoé", "  Héloïse", "1-Maël", "Jean-François Noé Anaïs", "Ñuño", "ÉLODIE "};
  for (const char* text : texts) {
    // The expected name is typed into the box, not written down here, so both paths must agree on
    // refused characters and on length: "Jean-François Noé Anaïs" reaches fifteen characters at
    // the N.
    EXPECT_EQ(Utf8(FirstNameFromText(Cp(text))), Utf8(NameTyped(std::string("type ") + text + "\nkey Enter\n")))
        << text;
  }
  // Checked without the box, which would not close on Enter while no letter has been accepted.
  EXPECT_EQ(FirstNameFromText(Cp("2!?")), "") << "nothing that starts a name";
}

TEST(NameBox, PutsTheScreenBackAndFreesItsBlock) {
  StartHeadless("type Luc\nkey Enter\n");
  DrawDesktop();
  ShowHint(Cp("Ecris ton prénom"));
  // Taken after the hint is drawn, so the hint must come back as well as the desktop.
  const std::vector<uint8_t> before = Screen();
  const int blocks = LiveImageBlocks();
  std::string name;
  AskFirstName(215, 155, name);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(LiveImageBlocks(), blocks);
  EXPECT_EQ(NameBoxImage, nullptr);
  TextSettingsType text{};
  GetTextSettings(text);
  EXPECT_EQ(text.font, SmallFont);
  EXPECT_EQ(text.charSize, 4);
}

TEST(NameBox, WithATypedNameForReview) {
  // The shot stands between the typing and Enter, so it is taken while the box is still open.
  StartHeadless("type Zoé\nshot name-box\nkey Enter\n");
  ScriptSetShotFolder(std::string(TAV_BUILD_DIR) + "/test-shots");
  DrawDesktop();
  ShowHint(Cp("Ecris ton prénom et appuie sur la touche [ENTREE]"));
  std::string name;
  AskFirstName(215, 155, name);
  EXPECT_EQ(name, Cp("Zoé"));
}

TEST(Editor, CharactersStandInTheirCellsAndBackspaceErasesThem) {
  EXPECT_EQ(EditedOnPaper("type ABC\nkey Backspace\nkey Enter\n"), "AB");
  EXPECT_EQ(InkedPixelsInCell(0), 0);  // cell 0 is never used
  EXPECT_GT(InkedPixelsInCell(1), 0);
  EXPECT_GT(InkedPixelsInCell(2), 0);
  // C was shown here before Backspace took it away.
  EXPECT_EQ(InkedPixelsInCell(3), 0);
}

TEST(Editor, KeysPastTheFieldAreNeitherKeptNorShown) {
  EXPECT_EQ(EditedOnPaper("type ABCDEFGHIJKLMNOPQRST\nkey Enter\n"), "ABCDEFGHIJKLMNO");
  for (int cell = 1; cell <= 15; ++cell) EXPECT_GT(InkedPixelsInCell(cell), 0) << cell;
  // P and Q, the sixteenth and seventeenth letters, would have landed in these two cells.
  EXPECT_EQ(InkedPixelsInCell(16), 0);
  EXPECT_EQ(InkedPixelsInCell(17), 0);
}

TEST(Editor, BackspacePastTheFieldErasesTheLastCell) {
  // The five refused letters leave nothing to undo: a single Backspace clears O from cell 15 and
  // leaves N in cell 14.
  EXPECT_EQ(EditedOnPaper("type ABCDEFGHIJKLMNOPQRST\nkey Backspace\nkey Enter\n"),
            "ABCDEFGHIJKLMN");
  EXPECT_GT(InkedPixelsInCell(14), 0);
  EXPECT_EQ(InkedPixelsInCell(15), 0);
}

TEST(Editor, LeavesNoUnderlineBehind) {
  EXPECT_EQ(EditedOnPaper("type Jo\nkey Enter\n"), "Jo");
  for (int x = FieldX; x < FieldX + 8 * 18; ++x) {
    EXPECT_EQ(Pix(x, FieldY + 8), Paper) << x;  // the cursor's row, under the cells
  }
}

TEST(Cursor, ReturnsHiddenWithoutReadingTheKey) {
  // The key is already waiting when the cursor starts, which lets BlinkCursor return.
  StartHeadless("key A\n");
  BlinkCursor(100, 100, Ink, Paper, 90);
  for (int x = 100; x <= 108; ++x) EXPECT_EQ(Pix(x, 106), Paper) << x;
  // Stops the test here if the key was consumed, before ReadKey is asked for one that is not
  // there.
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'A');
}

}  // namespace
