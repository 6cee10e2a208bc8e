// The picture on the screens pupils have: phones both ways up, small and large windows.
// Played in headless Chromium with the screen's size, pixel ratio and touch emulated.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/page_driver.h"

namespace {

struct Screen {
  const char* name;
  int width, height;  // CSS pixels
  double ratio;       // device pixels to a CSS pixel
  bool phone;
};

struct Layout {
  double canvasWidth = 0, canvasHeight = 0;  // CSS pixels
  std::string rendering, header, turn;
};

Layout ReadLayout(WebPage& page) {
  const Json r = Evaluate(page.browser, R"JS((() => {
    const c = document.getElementById('ecran').getBoundingClientRect();
    const shown = (id) => getComputedStyle(document.querySelector(id)).display;
    return [c.width, c.height, document.getElementById('ecran').style.imageRendering, shown('header'), shown('#tournez')];
  })())JS");
  Layout l;
  if (r.items.size() != 5) return l;
  l.canvasWidth = r.items[0].number;
  l.canvasHeight = r.items[1].number;
  l.rendering = r.items[2].text;
  l.header = r.items[3].text;
  l.turn = r.items[4].text;
  return l;
}

class WebLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
    if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
    PrepareDriver();
    folder = TempFolder();
    ASSERT_TRUE(PrepareWebPage(page, folder));
    for (int k = 1; k <= 4; ++k) WriteFixtureLevel(page.site + "/TAV" + std::to_string(k) + ".NBR", 1);
  }
  void TearDown() override {
    CloseWebPage(page);
    std::error_code ignored;
    if (!HasFailure()) std::filesystem::remove_all(folder, ignored);
  }
  void Emulate(const Screen& s) {
    Call(page.browser, "Emulation.setTouchEmulationEnabled",
         std::string("{\"enabled\":") + (s.phone ? "true" : "false") + ",\"maxTouchPoints\":5}");
    Call(page.browser, "Emulation.setDeviceMetricsOverride",
         "{\"width\":" + std::to_string(s.width) + ",\"height\":" + std::to_string(s.height) +
             ",\"deviceScaleFactor\":" + std::to_string(s.ratio) + ",\"mobile\":" + (s.phone ? "true" : "false") + "}");
  }
  // With TAV_WEB_SHOTS set, the whole page as NAME.png there (docs/web is made so).
  void KeepScreenshot(const std::string& name) {
    const char* shots = std::getenv("TAV_WEB_SHOTS");
    if (shots == nullptr || *shots == '\0') return;
    EXPECT_TRUE(SavePageScreenshot(page, std::string(shots) + "/" + name + ".png"));
  }

  std::string folder;
  WebPage page;
};

// Smaller than the program's 640 x 480 screen pixels the picture is smoothed, so that no
// column of a letter vanishes; larger, it stays crisp.
TEST_F(WebLayout, PictureSmoothedBelowItsSizeCrispAbove) {
  const Screen screens[] = {{"phone, landscape", 640, 360, 2, true}, {"phone, landscape, ratio 3", 640, 360, 3, true},
                            {"small window", 800, 600, 1, false},    {"tablet", 1024, 768, 1, true},
                            {"large window", 1280, 1024, 1, false},  {"full HD", 1920, 1080, 1, false}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    Emulate(s);
    ASSERT_TRUE(LoadTav(page));
    const Layout l = ReadLayout(page);
    const double devicePixels = l.canvasWidth * s.ratio;
    EXPECT_NEAR(l.canvasWidth * 3, l.canvasHeight * 4, 2) << "4:3 kept";
    EXPECT_LE(l.canvasWidth, s.width);
    EXPECT_EQ(l.rendering, devicePixels < 639.5 ? "auto" : "pixelated") << devicePixels << " screen pixels wide";
    if (std::string(s.name) == "small window") KeepScreenshot("small-window");
  }
}

// A phone on its side: the picture the screen's whole height while the run goes on, the
// header back at its end. Upright: the pupil is asked to turn it.
TEST_F(WebLayout, PhoneOnItsSideGivesThePictureTheHeightUprightAsksToTurn) {
  Emulate({"phone, upright", 360, 640, 3, true});
  ASSERT_TRUE(LoadTav(page));
  Layout l = ReadLayout(page);
  EXPECT_EQ(l.turn, "flex");
  EXPECT_EQ(PageText(page, "tournez"), "Tournez l'appareil");
  KeepScreenshot("phone-upright");

  Emulate({"phone, landscape", 640, 360, 3, true});
  ASSERT_TRUE(LoadTav(page));
  l = ReadLayout(page);
  EXPECT_EQ(l.turn, "none");
  EXPECT_EQ(l.header, "none") << "the header folded away";
  EXPECT_GE(l.canvasHeight, 0.85 * 360) << "the picture takes the height";
  KeepScreenshot("phone-landscape");
  WebClickIn(page, QuitBox());  // at the title, Quit ends the run at once
  ASSERT_TRUE(RunEnded(page));
  EXPECT_NE(ReadLayout(page).header, "none") << "the header back at the run's end";
}

}  // namespace
