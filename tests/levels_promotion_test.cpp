/*
 * Opens the promotion box on a headless desktop, with a scripted click on OK, and checks the
 * level, the restored pixels and the refreshed score. Open puts the clock at 10:01 and the start
 * of work at 10:00, so the score is computed over one minute. Each test then sets its own counters
 * before calling ShowPromotion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_state.h"
#include "levels/promotion.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "support/headless.h"

namespace {

// The OK button of the box at (215, 155): (295, 240)-(345, 265).
const char* const ClickOk = "click 320 252\n";

class Promotion : public ::testing::Test {
 protected:
  void Open(const std::string& script) {
    StartHeadless("time 10:01:00\nmove 1 1\n" + script);
    HostWaitInput(0);  // the clock now reads 10:01
    ScriptSetShotFolder(std::string(TAV_BUILD_DIR) + "/test-shots");
    MouseMode = true;
    DrawDesktop();
    // Taken before a test draws its hint, so a later match with it proves the hint is gone too.
    desktop_ = Screen();
    WorkBeganAt(TimeWords{10, 0, 0, 0});
  }
  std::vector<uint8_t> desktop_;
};

TEST_F(Promotion, LeavingLevelThreeForReview) {
  Open(std::string("shot promotion\n") + ClickOk);
  Level = 3;
  ObjectWeightSum = 1.0;
  TotalRight = 6;
  ShowPromotion(215, 155);
  EXPECT_EQ(Level, 3);  // the level itself is moved on by the caller
}

TEST_F(Promotion, PutsTheScreenBackWithTheHintCleared) {
  Open(ClickOk);
  ShowHint("Choisis le bon emplacement et clique avec la souris.");
  const int blocks = LiveImageBlocks();
  Level = 1;
  ShowPromotion(215, 155);
  EXPECT_EQ(Screen(), desktop_);
  EXPECT_EQ(LiveImageBlocks(), blocks);
}

TEST_F(Promotion, RefreshesTheScoreWhenItOpens) {
  Open(ClickOk);
  Level = 2;
  ObjectWeightSum = 2.0;
  TotalRight = 12;
  // A stale score: the 100 expected below can only come from a computation made while the box is
  // shown.
  Score = 3.0;
  ShowPromotion(215, 155);
  EXPECT_NEAR(ElapsedMinutes, 1.0, 1e-9);
  EXPECT_NEAR(Score, 100.0, 1e-9);
}

}  // namespace
