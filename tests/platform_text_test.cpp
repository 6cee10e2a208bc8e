/*
 * Measures and draws text on an in-memory 640 x 480 surface, then checks the reported sizes, the
 * settings and the pixels left behind. Most tests choose a font and size, draw through DrawAlone
 * and compare the resulting Ink box with the requested point and the measured width or height. The
 * functions share the global Graph, so style, justification, viewport and colour stay in force
 * from one call to the next. FreshScreen therefore comes before a test's own settings. The last
 * test draws a sheet of samples and saves it as a picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "support/headless.h"

namespace {

// A pixel count and the inclusive box around the pixels. With nothing drawn, count is 0 and each
// minimum stays above its maximum, so checks such as minX >= 100 and maxX <= 140 would both pass;
// test count as well where a blank screen must fail.
struct Ink {
  int count = 0;
  int minX = INT_MAX;
  int minY = INT_MAX;
  int maxX = INT_MIN;
  int maxY = INT_MIN;
};

// Scans the whole surface in screen coordinates, whatever the viewport, and takes colour 0 as
// background. Text drawn in colour 0 would be missed.
Ink InkOnScreen() {
  Ink ink;
  for (int y = 0; y < Graph.height; ++y) {
    for (int x = 0; x < Graph.width; ++x) {
      if (PixelAt(x, y) == 0) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxX = std::max(ink.maxX, x);
      ink.maxY = std::max(ink.maxY, y);
    }
  }
  return ink;
}

// Colour 15 matters to the helpers: being nonzero, it is counted by InkOnScreen.
void FreshScreen() {
  OpenSurface(640, 480);
  Graph.colour = 15;
}

// Draws the text on a blank screen, keeping the text settings and viewport in force.
Ink DrawAlone(int x, int y, const std::string& text) {
  // Opens a surface just when none is open, because the caller has usually set the style or
  // viewport already.
  if (!Graph.open) FreshScreen();
  // Clearing the old pixels makes the returned box belong to this text alone.
  std::fill(Graph.pixels.begin(), Graph.pixels.end(), uint8_t{0});
  OutTextXY(x, y, text);
  return InkOnScreen();
}

constexpr int StrokedFonts[] = {TriplexFont, SmallFont, SansSerifFont};
// The bitmap font is listed with the others but needs its own size in the loops below: 1 is its
// plain 8 x 8 cell, while the stroked fonts are tried at 4.
constexpr int AllFonts[] = {DefaultFont, TriplexFont, SmallFont, SansSerifFont};

TEST(PlatformText, BitmapFontIsEightPixelsPerCharacterTimesTheSize) {
  FreshScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  // Eight characters, the space included, at 8 pixels each give 64; size 2 gives 128.
  EXPECT_EQ(TextWidth("Niveau 1"), 64);
  EXPECT_EQ(TextHeight("Niveau 1"), 8);
  EXPECT_EQ(TextWidth(""), 0);
  SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("Niveau 1"), 128);
  EXPECT_EQ(TextHeight("Niveau 1"), 16);
  // Size 2 doubles every glyph pixel: the ink of a full block is exactly 16 x 16.
  const Ink block = DrawAlone(100, 100, std::string(1, '\xDB'));
  EXPECT_EQ(block.count, 256);
  // The box is inclusive: 16 pixels from 100 end at 100 + 16 - 1 = 115.
  EXPECT_EQ(block.minX, 100);
  EXPECT_EQ(block.maxY, 115);
}

TEST(PlatformText, StrokedWidthsGrowWithTheSizeAndScaleByAQuarter) {
  FreshScreen();
  const std::string text = Cp("Vue de Droite");
  for (int font : StrokedFonts) {
    // Starting from 0 also requires a positive width at size 1.
    int previous = 0;
    for (int size = 1; size <= 10; ++size) {
      SetTextStyle(font, HorizDir, size);
      EXPECT_GT(TextWidth(text), previous) << "font " << font << " size " << size;
      previous = TextWidth(text);
    }
    // Size 4 is the stroked fonts' normal size and each step is a quarter of it, so size 8 must
    // measure double. The tolerance of 1 leaves room for rounding to whole pixels.
    SetTextStyle(font, HorizDir, 4);
    const int normal = TextWidth(text);
    const int normalHeight = TextHeight(text);
    SetTextStyle(font, HorizDir, 8);
    EXPECT_NEAR(TextWidth(text), 2 * normal, 1) << "font " << font;
    EXPECT_NEAR(TextHeight(text), 2 * normalHeight, 1) << "font " << font;
  }
}

TEST(PlatformText, SmallFontAtSizeFourHasSevenPixelCapitalsAndAboutSixPixelCharacters) {
  FreshScreen();
  SetTextStyle(SmallFont, HorizDir, 4);
  const std::string hint = Cp("Choisis le bon emplacement et appuie sur [ENTREE]");
  const Ink ink = DrawAlone(10, 10, "H");
  // A difference of 7 between inclusive rows means 8 inked rows. It is also the box height of 9
  // less the 2 rows the small font keeps above its capitals.
  EXPECT_EQ(ink.maxY - ink.minY, 7);
  EXPECT_EQ(TextHeight(hint), 9);
  // The hint has 49 characters, so the two limits allow a width from 221 to 318 pixels.
  const double perCharacter = static_cast<double>(TextWidth(hint)) / static_cast<double>(hint.size());
  EXPECT_GT(perCharacter, 4.5);
  EXPECT_LT(perCharacter, 6.5);
}

TEST(PlatformText, UserSizeScalesTheNormalSizeOfTheCurrentFont) {
  FreshScreen();
  const std::string text = "RECONNAISSANCE de VUES";
  // The reference is measured at size 4, because user factors apply to the normal size and not to
  // the size last chosen.
  SetTextStyle(SmallFont, HorizDir, 4);
  const int width = TextWidth(text);
  const int height = TextHeight(text);
  // The title screen's sequence: size 1, then a user size that must replace it at once.
  SetTextStyle(SmallFont, HorizDir, 1);
  // 2/1 across and 1/1 down: twice the size 4 width at an unchanged height, although size 1 was
  // set just before.
  SetUserCharSize(2, 1, 1, 1);
  EXPECT_NEAR(TextWidth(text), 2 * width, 1);
  EXPECT_EQ(TextHeight(text), height);
  TextSettingsType settings{};
  GetTextSettings(settings);
  // A size of 0 is how the settings report that a user size is in force.
  EXPECT_EQ(settings.charSize, 0);
  EXPECT_EQ(settings.font, SmallFont);

  // 3/3 leaves the width as it was, and 4/3 stretches the height: 9 rows would become 12.
  SetUserCharSize(3, 3, 4, 3);
  EXPECT_EQ(TextWidth(text), width);
  EXPECT_NEAR(TextHeight(text), height * 4 / 3, 1);

  // Size 0 keeps the user size, with another font too; any other size drops it.
  SetUserCharSize(2, 1, 2, 1);
  SetTextStyle(DefaultFont, HorizDir, 0);
  // Two characters x 8 pixels x 2 = 32. For the bitmap font the factor applies to the 8 x 8 cell.
  EXPECT_EQ(TextWidth("ab"), 32);
  EXPECT_EQ(TextHeight("ab"), 16);
  SetTextStyle(DefaultFont, HorizDir, 1);
  EXPECT_EQ(TextWidth("ab"), 16);
  GetTextSettings(settings);
  EXPECT_EQ(settings.charSize, 1);
}

TEST(PlatformText, BadStyleArgumentsFallBackInsteadOfBreakingTheText) {
  FreshScreen();
  SetTextStyle(SmallFont, HorizDir, 4);
  // A zero divisor would have no usable factor, so the whole call is dropped, the valid height
  // pair included.
  SetUserCharSize(1, 0, 1, 1);  // ignored: the small font stays at size 4
  TextSettingsType settings{};
  GetTextSettings(settings);
  EXPECT_EQ(settings.charSize, 4);
  // Font, direction and size are all out of range here, as are both justifications in the next
  // call. Each falls back by itself to a default.
  SetTextStyle(99, 7, -3);
  SetTextJustify(9, -4);
  GetTextSettings(settings);
  EXPECT_EQ(settings.font, DefaultFont);
  EXPECT_EQ(settings.direction, HorizDir);
  EXPECT_EQ(settings.charSize, 1);
  EXPECT_EQ(settings.horiz, LeftText);
  EXPECT_EQ(settings.vert, TopText);
  // Three characters at 8 pixels: the fallback reaches the measuring and not just the reported
  // settings.
  EXPECT_EQ(TextWidth("abc"), 24);
}

TEST(PlatformText, JustificationPlacesTheTextBoxAroundThePoint) {
  for (int font : AllFonts) {
    FreshScreen();
    SetTextStyle(font, HorizDir, font == DefaultFont ? 1 : 4);
    const std::string text = "HOLA";
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    SCOPED_TRACE("font " + std::to_string(font));

    SetTextJustify(RightText, TopText);
    Ink ink = DrawAlone(300, 100, text);
    EXPECT_LE(ink.maxX, 300);
    // Letters may leave blank columns at the box's edge, so an eighth of the width is allowed. In
    // the bitmap font "HOLA" is 32 wide, which puts the last inked column between 295 and 300.
    EXPECT_GE(ink.maxX, 300 - 1 - width / 8);
    EXPECT_GE(ink.minX, 300 - width);
    EXPECT_GE(ink.minY, 100);
    // The 3 rows of slack cover the small font's 2-row margin above its capitals.
    EXPECT_LE(ink.minY, 103);

    SetTextJustify(LeftText, BottomText);
    ink = DrawAlone(300, 100, text);
    EXPECT_GE(ink.minX, 300);
    EXPECT_LE(ink.minX, 300 + width / 8);
    EXPECT_LE(ink.maxY, 100);
    // Together with the check above, this pins the stroked fonts' lowest row to exactly 100.
    EXPECT_GE(ink.maxY, font == DefaultFont ? 98 : 100);  // the bitmap cell keeps a row under its capitals
    EXPECT_GE(ink.minY, 100 - height - 1);

    SetTextJustify(CenterText, CenterText);
    ink = DrawAlone(300, 100, text);
    // The middle of the ink can differ from the middle of the box by the blank columns at either
    // side, hence the tolerance.
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 300.0, 2.5);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 100.0, 1.5);
  }
}

// The small font's box holds its accents above the capitals; the others' box starts at
// the capitals. Either way the baseline is the box's bottom.
TEST(PlatformText, TopTextPutsTheBoxTopAtYAndTheBaselineAtTheTextHeight) {
  FreshScreen();
  // The second number is the count of blank rows between the top of the box and the top of an "H"
  // at size 4.
  const std::pair<int, int> marginAtSizeFour[] = {{TriplexFont, 0}, {SmallFont, 2}, {SansSerifFont, 0}};
  for (const auto& [font, margin] : marginAtSizeFour) {
    SetTextStyle(font, HorizDir, 4);
    const int height = TextHeight("H");
    Ink ink = DrawAlone(50, 60, "H");
    EXPECT_EQ(ink.minY, 60 + margin) << "font " << font;
    // With the small font's height of 9, the "H" covers rows 62 to 69.
    EXPECT_EQ(ink.maxY, 60 + height) << "font " << font;
  }
  SetTextStyle(SmallFont, HorizDir, 4);
  // Accents may use the margin rows but must not rise above the y that was asked for.
  EXPECT_GE(DrawAlone(50, 60, Cp("éèêîô")).minY, 60);
}

// The accents and punctuation of the program's French texts.
const char* const FrenchCharacters[] = {"é", "è", "ê", "ë", "à", "â", "î", "ï", "ô", "û", "ù", "ç",
                                        "'", "\"", "(", ")", "?", "!", ":", ";", ".", ",", "-",
                                        "%", "/", "[", "]", ">", "0", "5", "9", "°"};

TEST(PlatformText, EveryFrenchCharacterDrawsInEveryFont) {
  for (int font : AllFonts) {
    FreshScreen();
    for (const char* utf8 : FrenchCharacters) {
      SetTextStyle(font, HorizDir, font == DefaultFont ? 1 : 4);
      const std::string c = Cp(utf8);
      // Cp has to turn a UTF-8 sequence of several bytes into a single code page byte; otherwise
      // the checks below would measure more than one character.
      ASSERT_EQ(c.size(), 1u) << utf8;
      EXPECT_GT(DrawAlone(20, 20, c).count, 0) << utf8 << " in font " << font;
      EXPECT_GT(TextWidth(c), 0) << utf8 << " in font " << font;
    }
  }
}

// An accent that collapsed onto its letter would leave the letter unchanged.
TEST(PlatformText, AccentedLettersDifferFromTheirBaseLetterAtTheSmallSizes) {
  const std::pair<const char*, const char*> pairs[] = {
      {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"ë", "e"}, {"à", "a"}, {"â", "a"}, {"î", "i"},
      {"ï", "i"}, {"ô", "o"}, {"û", "u"}, {"ù", "u"}, {"ç", "c"}, {"É", "E"}, {"ñ", "n"}};
  FreshScreen();
  for (int font : AllFonts) {
    SetTextStyle(font, HorizDir, font == DefaultFont ? 1 : 4);
    for (const auto& [accented, base] : pairs) {
      const std::string a = Cp(accented);
      const std::string b = Cp(base);
      // An accent must not change the advance, or accented words would be spaced differently.
      EXPECT_EQ(TextWidth(a), TextWidth(b)) << accented << " in font " << font;
      DrawAlone(20, 20, a);
      // This has to be a copy, since the next DrawAlone clears and redraws the same Graph.pixels.
      const std::vector<uint8_t> withAccent = Graph.pixels;
      DrawAlone(20, 20, b);
      EXPECT_NE(withAccent, Graph.pixels) << accented << " in font " << font;
    }
  }
  // é and è must not come out the same either.
  SetTextStyle(SmallFont, HorizDir, 4);
  DrawAlone(20, 20, Cp("é"));
  const std::vector<uint8_t> acute = Graph.pixels;
  DrawAlone(20, 20, Cp("è"));
  EXPECT_NE(acute, Graph.pixels);
}

TEST(PlatformText, NothingIsDrawnOutsideASmallViewportWithClippingOn) {
  for (int font : AllFonts) {
    FreshScreen();
    Graph.view = ViewPortRect{100, 100, 140, 120, true};
    SetTextStyle(font, HorizDir, font == DefaultFont ? 2 : 6);
    // The point is relative to the viewport, so the text starts at screen position (70, 95),
    // outside the top left corner, and runs past the right edge. Clipping is tried on several
    // sides at once.
    OutTextXY(-30, -5, Cp("Réfléchis bien ... (100%)"));
    const Ink ink = InkOnScreen();
    // Without this check a blank screen would pass the four bounds below.
    EXPECT_GT(ink.count, 0) << "font " << font;
    EXPECT_GE(ink.minX, 100);
    EXPECT_GE(ink.minY, 100);
    // The viewport's right and bottom edges belong to it, so 140 and 120 may hold ink.
    EXPECT_LE(ink.maxX, 140);
    EXPECT_LE(ink.maxY, 120);
  }
}

TEST(PlatformText, TextIsViewportRelativeAndMayLeaveItWithClippingOff) {
  FreshScreen();
  Graph.view = ViewPortRect{100, 100, 140, 120, false};
  SetTextStyle(DefaultFont, HorizDir, 1);
  // Eight characters take 64 pixels, columns 100 to 163, and so pass the right edge at 140.
  OutTextXY(0, 0, "ABCDEFGH");
  const Ink ink = InkOnScreen();
  EXPECT_GE(ink.minX, 100);
  EXPECT_GE(ink.minY, 100);
  EXPECT_GT(ink.maxX, 140);
}

TEST(PlatformText, HugeSizesAndPositionsAreSafe) {
  FreshScreen();
  for (int font : AllFonts) {
    SetTextStyle(font, HorizDir, 1);
    // The largest possible factor, to drive the scaling arithmetic to its limits.
    SetUserCharSize(INT_MAX, 1, INT_MAX, 1);
    OutTextXY(-5, -5, "Quit");
    // A total that overflowed into a negative number would fail here.
    EXPECT_GT(TextWidth(std::string(300, 'W')), 1000000);
    SetTextStyle(font, HorizDir, INT_MAX);
    OutTextXY(INT_MIN, INT_MAX, "Aide");
    OutTextXY(INT_MAX, INT_MIN, "Aide");
    // The opposite extreme shrinks the text to almost nothing: a width of 0 is accepted, a
    // negative one is not.
    SetUserCharSize(1, INT_MAX, 1, INT_MAX);
    OutTextXY(10, 10, "Aide");
    EXPECT_GE(TextWidth("Aide"), 0);
  }
  // The text is 64 pixels wide, which would carry the position 61 past INT_MAX. It has to stop at
  // INT_MAX instead of wrapping round.
  Graph.curX = INT_MAX - 3;
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutText("toujours");
  EXPECT_EQ(Graph.curX, INT_MAX);
}

TEST(PlatformText, OutTextWritesAtTheCurrentPositionAndMovesOnWhenLeftJustified) {
  FreshScreen();
  SetTextStyle(SmallFont, HorizDir, 4);
  Graph.curX = 40;
  Graph.curY = 30;
  OutText("Niveau ");
  EXPECT_EQ(Graph.curX, 40 + TextWidth("Niveau "));
  EXPECT_EQ(Graph.curY, 30);
  const Ink ink = InkOnScreen();
  EXPECT_GE(ink.minX, 40);
  EXPECT_EQ(ink.minY, 32);  // capitals under the small font's margin
  // Centred text leaves the current position alone, so curX must still be where the first OutText
  // put it.
  SetTextJustify(CenterText, TopText);
  OutText("1");
  EXPECT_EQ(Graph.curX, 40 + TextWidth("Niveau "));
}

TEST(PlatformText, TextTakesTheColourButNotTheLineStyleOrThickness) {
  FreshScreen();
  SetTextStyle(SmallFont, HorizDir, 4);
  Graph.colour = 9;
  OutTextXY(10, 10, "Quit");
  // Kept as a copy because the surface is opened again below for the second drawing.
  const std::vector<uint8_t> plain = Graph.pixels;
  for (uint8_t p : plain) EXPECT_TRUE(p == 0 || p == 9);

  OpenSurface(640, 480);
  SetTextStyle(SmallFont, HorizDir, 4);
  Graph.colour = 9;
  // Style, colour and position repeat the first drawing, which leaves line style and thickness as
  // the sole differences.
  Graph.lineStyle = DottedLn;
  Graph.thickness = ThickWidth;
  OutTextXY(10, 10, "Quit");
  EXPECT_EQ(plain, Graph.pixels);
}

// A sheet of every font at the sizes the screens use, with every accented letter, for
// looking at (test-shots/fonts.png in the build folder).
struct SheetLine {
  int font;
  int size;  // 0: user size multX/divX across, multY/divY down
  int multX;
  int divX;
  int multY;
  int divY;
  // Rows to move down before the next line; the last entry has 0 because the test adds that line's
  // measured height itself.
  int advance;
  const char* text;
};

// The four factors are read just when size is 0; the other lines carry 1 as filler.
const SheetLine Sheet[] = {
    {SmallFont, 4, 1, 1, 1, 1, 14, "Petite police, taille 4 : Vue d'Arrière (sélections) [ENTREE] 100% ?!;:.,-/>"},
    {SmallFont, 4, 1, 1, 1, 1, 14, "é è ê ë à â ä å î ï ì í ô ö ò ó û ü ù ú ç ÿ ñ É Ä Å Ö Ü Ñ Ç °"},
    {SmallFont, 5, 1, 1, 1, 1, 16, "taille 5 : POINTS :  -15  RESULTAT  é è ê à ç"},
    {SmallFont, 0, 2, 1, 1, 1, 15, "2/1 x 1/1 : Logiciel libre - équipe TAV"},
    {SmallFont, 0, 3, 3, 4, 3, 18, "3/3 x 4/3 : Ce logiciel va t'aider à reconnaître"},
    {SmallFont, 0, 2, 1, 2, 1, 26, "2/1 x 2/1 : RECONNAISSANCE de VUES"},
    {DefaultFont, 1, 1, 1, 1, 1, 11, "Police 8 x 8 : VUES DANS LE DESORDRE  Niveau 4  !\"?()[];:.,-%/>"},
    {DefaultFont, 1, 1, 1, 1, 1, 11, "é è ê ë à â ä å î ï ì í ô ö ò ó û ü ù ú ç ÿ ñ É Ä Å Ö Ü Ñ Ç °"},
    {DefaultFont, 2, 1, 1, 1, 1, 20, "taille 2 : ! é à"},
    {TriplexFont, 0, 4, 10, 3, 4, 20, "Tav est un logiciel de reconnaissance de vue  é è ê à ç"},
    {TriplexFont, 4, 1, 1, 1, 1, 30, "Triplex 4 : é è ê ë à â î ï ô û ù ç"},
    {SansSerifFont, 4, 1, 1, 1, 1, 34, "Sans 4 : é è ê ë à â î ï ô û ù ç"},
    {SansSerifFont, 0, 4, 1, 4, 1, 0, "TAV"},
};

TEST(PlatformText, FontSheetForReview) {
  FreshScreen();
  // Black on white, the reverse of the other tests, so InkOnScreen would count the background
  // here.
  std::fill(Graph.pixels.begin(), Graph.pixels.end(), uint8_t{15});
  Graph.colour = 0;
  int y = 4;
  for (const SheetLine& line : Sheet) {
    // Size 1 merely selects the font for a user-size line; SetUserCharSize then replaces it.
    SetTextStyle(line.font, HorizDir, line.size == 0 ? 1 : line.size);
    if (line.size == 0) SetUserCharSize(line.multX, line.divX, line.multY, line.divY);
    OutTextXY(6, y, Cp(line.text));
    y += line.advance;
  }
  y += TextHeight("TAV") + 12;
  // The whole code page in the bitmap font, 32 bytes a row.
  SetTextStyle(DefaultFont, HorizDir, 1);
  // Rows 1 to 7 cover codes 32 to 255, leaving out the 32 control codes.
  for (int row = 1; row < 8; ++row, y += 12) {
    std::string bytes;
    // A blank after each byte keeps the glyphs apart: 64 cells x 8 = 512 pixels, which fits the
    // 640 across.
    for (int b = row * 32; b < row * 32 + 32; ++b) bytes += {static_cast<char>(b), ' '};
    OutTextXY(6, y, bytes);
  }
  // The fixed steps add up to 4 + 229 + 12 + 84 = 329, so the large "TAV" may be up to 151 high
  // before the sheet runs off the screen.
  EXPECT_LE(y, 480);
  SaveShot("fonts");
}

}  // namespace
