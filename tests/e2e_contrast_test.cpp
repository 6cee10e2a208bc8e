// The colours a pupil reads, measured on the real program's screenshots: for each text,
// its colour and the one under it are read from the picture (the two commonest in the
// text's box), and their contrast ratio computed from their relative luminances. With
// the option contraste every text reaches 4.5 : 1 and every line or frame 3 : 1 against
// what lies on either side of it; without it the drawing stays as it always was.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/png_file.h"
#include "support/level_fixture.h"
#include "support/tav_run_test.h"

namespace {

using Rgb = std::array<int, 3>;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb At(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture ReadPicture(const std::string& path) {
  RgbImage image = ReadRgbPng(path);
  Picture p;
  p.width = image.width;
  p.height = image.height;
  p.rgb = std::move(image.rgb);
  return p;
}

double Luminance(const Rgb& c) {
  double sum = 0;
  const double weight[3] = {0.2126, 0.7152, 0.0722};
  for (int k = 0; k < 3; ++k) {
    const double v = c[static_cast<size_t>(k)] / 255.0;
    sum += weight[k] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Ratio(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour in the box is the one under the text, the next the text's own:
// a caption's one-pixel shadow shows less of itself than the text laid over it.
bool TextColours(const Picture& p, int x, int y, int w, int h, Rgb& ink, Rgb& paper) {
  std::map<Rgb, int> counts;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) ++counts[p.At(xx, yy)];
  if (counts.size() < 2) return false;
  std::vector<std::pair<int, Rgb>> order;
  for (const auto& [colour, n] : counts) order.push_back({n, colour});
  std::sort(order.rbegin(), order.rend());
  paper = order[0].second;
  ink = order[1].second;
  return true;
}

struct TextProbe {
  const char* screen;
  const char* what;
  int x, y, w, h;  // the text's box on the screen
};

// The texts of each kind, on the screens a run goes through (on 640 x 480).
const TextProbe Texts[] = {
    {"title", "hint line", 10, 464, 213, 9},
    {"title", "panel text", 150, 320, 299, 9},
    {"title", "Suite button", 463, 364, 44, 9},
    {"name", "name box text", 225, 195, 124, 9},
    {"name", "name box title bar", 289, 168, 72, 8},
    {"name", "typed name", 263, 235, 24, 8},
    {"name", "Entree key", 315, 276, 31, 9},
    {"introduction", "introduction text", 300, 90, 173, 12},
    {"introduction", "level list row", 67, 56, 43, 9},
    {"introduction", "current level row", 67, 32, 43, 9},
    {"exercise", "view label", 119, 212, 67, 9},
    {"exercise", "upper view label", 239, 97, 79, 9},
    {"exercise", "perspective label", 186, 40, 56, 9},
    {"exercise", "Quit button", 13, 8, 19, 9},
    {"exercise", "level button", 70, 8, 37, 9},
    {"exercise", "level banner", 409, 13, 66, 10},
    {"exercise", "points", 521, 462, 53, 11},
    {"exercise", "place hint", 10, 464, 266, 9},
    {"score", "score box header", 486, 366, 126, 9},
    {"score", "score box explanation", 480, 410, 141, 9},
    {"score", "score box value", 576, 386, 16, 9},
    {"help", "help text", 23, 263, 109, 9},
    {"help", "help title", 48, 250, 88, 8},
    {"warning", "message box text", 225, 200, 133, 9},
    {"warning", "message box title bar", 277, 168, 96, 8},
    {"quit", "OK button", 266, 231, 24, 8},
    {"results", "results emphasis", 229, 179, 147, 9},
    {"results", "results text", 229, 199, 155, 9},
    {"results", "results explanation", 229, 302, 169, 9},
};

// A line or frame: its colour at one point, and the colour beside it on the side that
// must tell it apart (a frame that is the edge of a face of its own colour has only one).
struct LineProbe {
  const char* screen;
  const char* what;
  int x, y;                  // on the line
  int besideX, besideY;
};

const LineProbe Lines[] = {
    {"selected", "chosen thumbnail's frame, on the desktop", 428, 35, 428, 33},
    {"selected", "chosen thumbnail's frame, on its face", 428, 36, 428, 38},
    {"selected", "chosen thumbnail's frame, its side on the desktop", 388, 70, 386, 70},
    {"selected", "chosen thumbnail's frame, its side on its face", 389, 70, 391, 70},
    {"exercise", "place frame on the desktop", 227, 280, 224, 280},
    {"exercise", "thumbnail's edge between two thumbnails", 470, 70, 469, 70},
    {"exercise", "Quit button's light edge", 2, 14, 4, 14},
    {"exercise", "Quit button's dark edge", 42, 14, 40, 14},
    {"exercise", "hint field's dark edge", 100, 460, 100, 462},
    {"exercise", "bottom band's edge", 300, 449, 300, 447},
};

class Contrast : public TavRunTest {
 protected:
  void SetUp() override {
    TavRunTest::SetUp();
    if (!HasFatalFailure()) Levels(1, 1, 1, 1);
  }

  void Shot(const std::string& name) {
    ASSERT_FALSE(TakeShot(run, name).empty()) << "the program ended before " << name;
    shots[name] = ReadPicture(folder + "/" + name + ".png");
  }

  // Every screen of the tables, as a pupil reaches them.
  void PlayThroughTheScreens(const std::vector<std::string>& args) {
    ASSERT_TRUE(StartTavRun(run, folder, args));
    Shot("title");
    ClickIn(run, SuiteBox());
    SendScript(run, "type Zoé\n");
    Shot("name");
    SendScript(run, "key Enter\n");
    Shot("introduction");
    ClickIn(run, LevelRowBox(1));
    Shot("exercise");
    ThumbView views[7];
    ReadThumbnails(TakeShot(run, "thumbnails"), views);
    ClickIn(run, ThumbBox(1));
    Shot("selected");
    for (int n = 1; n <= 3; ++n) {
      if (n > 1) ClickIn(run, ThumbBox(1));
      ClickIn(run, PlaceBoxOf(views[1].code == 7 ? 2 : views[1].code + 1));
    }
    Shot("warning");
    ClickIn(run, WarningOkBox());
    ClickIn(run, ScoreButtonBox());
    Shot("score");
    ClickIn(run, ScoreCloseBox());
    ClickIn(run, HelpBox());
    Shot("help");
    ClickIn(run, {250, 2, 390, 26});
    ClickIn(run, QuitBox());
    Shot("quit");
    ClickIn(run, ConfirmOkBox());
    Shot("results");
  }

  double TextRatio(const TextProbe& t) {
    Rgb ink{}, paper{};
    const Picture& p = shots[t.screen];
    if (p.width == 0 || !TextColours(p, t.x, t.y, t.w, t.h, ink, paper)) return 0;
    return Ratio(ink, paper);
  }

  std::map<std::string, Picture> shots;
};

TEST_F(Contrast, WithTheOptionEveryTextLineAndFrameStandsOut) {
  PlayThroughTheScreens({"contraste"});
  for (const TextProbe& t : Texts) {
    const double ratio = TextRatio(t);
    EXPECT_GE(ratio, 4.5) << t.screen << ": " << t.what;
  }
  for (const LineProbe& l : Lines) {
    const Picture& p = shots[l.screen];
    ASSERT_GT(p.width, 0) << l.screen;
    EXPECT_GE(Ratio(p.At(l.x, l.y), p.At(l.besideX, l.besideY)), 3.0) << l.screen << ": " << l.what;
  }
  // Kept for review beside the other key screens.
  const std::string review = std::string(TAV_BUILD_DIR) + "/test-shots";
  std::error_code ignored;
  std::filesystem::create_directories(review, ignored);
  for (const auto& [name, picture] : shots) {
    std::filesystem::copy_file(folder + "/" + name + ".png", review + "/review-contraste-" + name + ".png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
}

// The chosen thumbnail is told by its frame's thickness too, and its erasing leaves the
// thumbnail as the screen had it but for its outline, as without the option.
TEST_F(Contrast, TheChosenThumbnailsFrameIsTwiceAsThickAndGoesAway) {
  PlayThroughTheScreens({"contraste"});
  const Picture& exercise = shots["exercise"];
  const Picture& selected = shots["selected"];
  const Picture& warning = shots["warning"];
  int framed = 0, restored = 0, inner = 0;
  for (int x = 390; x <= 466; ++x) {
    framed += selected.At(x, 35) == selected.At(x, 36) && selected.At(x, 36) != exercise.At(x, 36);
    inner += selected.At(x, 37) == exercise.At(x, 37);
    restored += warning.At(x, 36) == exercise.At(x, 36);
  }
  EXPECT_EQ(framed, 77) << "two rows of the frame's colour";
  EXPECT_EQ(inner, 77) << "the view's face untouched";
  EXPECT_EQ(restored, 77) << "the inner row put back when the choice ends";
}

// Without the option the colours are the ones the program always had, low as some are:
// the view labels and the hint line are the two the pupils found hard to read.
TEST_F(Contrast, WithoutTheOptionTheColoursAreAsBefore) {
  PlayThroughTheScreens({});
  const std::map<std::string, double> low = {{"view label", 1.32}, {"place hint", 1.67}, {"hint line", 1.67}};
  for (const TextProbe& t : Texts) {
    const auto known = low.find(t.what);
    if (known == low.end()) continue;
    EXPECT_NEAR(TextRatio(t), known->second, 0.01) << t.screen << ": " << t.what;
  }
}

}  // namespace
