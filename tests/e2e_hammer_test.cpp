// A pupil who hammers keys and clicks anywhere, in any order, through every screen of a
// run: the program never crashes nor hangs, and a run that ends leaves a closed log.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

using Mt32 = std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7, 0x9d2c5680, 15,
                                           0xefc60000, 18, 1812433253>;

std::string Click(unsigned x, unsigned y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Mostly where the exercise answers (thumbnails, places, controls), anywhere else too,
// and Quit only now and then, so that most runs go deep before they end.
std::string RandomInput(Mt32& random) {
  static const char* const keys[] = {"Enter", "Space", "Escape", "Up",  "Down",   "Left", "Right",
                                     "PageUp", "PageDown", "Home", "End", "Insert", "a",    "Backspace"};
  const unsigned kind = random() % 400;
  if (kind < 160) return Click(100 + random() % 540, 30 + random() % 420);
  if (kind < 220) return Click(48 + random() % 592, random() % 480);
  if (kind < 360) return std::string("key ") + keys[random() % (sizeof keys / sizeof keys[0])] + "\n";
  if (kind < 399) return "type Zoé\n";
  return Click(20, 14);
}

class Hammer : public ::testing::TestWithParam<bool> {};

TEST_P(Hammer, NoSequenceOfInputCrashesTheProgram) {
  PrepareDriver();
  const std::string folder = TempFolder();
  for (int k = 1; k <= 4; ++k) WriteFixtureLevel(folder + "/TAV" + std::to_string(k) + ".NBR", 1);
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::error_code ignored;
    std::filesystem::remove(folder + "/feed", ignored);
    std::filesystem::remove(folder + "/TAV.BIL", ignored);
    TavRun run;
    ASSERT_TRUE(StartTavRun(run, folder, GetParam() ? std::vector<std::string>{"c"} : std::vector<std::string>{}));
    // Past the title and the name, then anything at all.
    ClickIn(run, SuiteBox());
    SendScript(run, "type ELEVE\nkey Enter\n");
    Mt32 random(seed);
    std::string script;
    for (int i = 0; i < 4000; ++i) script += RandomInput(random);
    SendScript(run, script);
    const int code = EndTavRun(run);
    EXPECT_TRUE(code == 0 || code == 3) << "seed " << seed << ": exit code " << code << "\n"
                                        << ReadWholeFile(folder + "/stderr.txt");
    if (code == 0) {
      const std::string log = ReadWholeFile(folder + "/TAV.BIL");
      EXPECT_EQ(log.size() >= 80 ? log.substr(log.size() - 80) : "", std::string(78, '\xC4') + "\r\n")
          << "seed " << seed;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Modes, Hammer, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& mode) { return mode.param ? "Keyboard" : "Mouse"; });

}  // namespace
