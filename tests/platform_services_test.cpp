#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/input_state.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/random.h"
#include "platform/script/script.h"
#include "support/headless.h"

TEST(Keyboard, BufferNeverHoldsMoreThanThirtyTwoCodes) {
  StartHeadlessSurfaceOnly("type " + std::string(40, 'k') + "\nkey Up\nkey x\n");
  for (int i = 0; i < 40; ++i) HostWaitInput(-1);
  EXPECT_EQ(Input.keys.size(), 32u);
  Input.keys.pop_front();  // room for one code: an extended key must not leave a lone zero
  HostWaitInput(-1);
  EXPECT_EQ(Input.keys.size(), 31u);
  HostWaitInput(-1);
  EXPECT_EQ(Input.keys.size(), 32u);
  EXPECT_EQ(Input.keys.back(), 'x');
}

TEST(Keyboard, KeyPressedNeverReadsTheScript) {
  StartHeadlessSurfaceOnly("key a\nkey Left\n");
  EXPECT_FALSE(KeyPressed());
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');  // ReadKey waits, and the wait brings the key
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 75);
}

TEST(Keyboard, ReadKeySkipsMouseEventsWhileWaiting) {
  StartHeadlessSurfaceOnly("click 1 1\nmove 5 5\nkey Enter\n");
  EXPECT_EQ(ReadKey(), 13);
  EXPECT_EQ(Input.mouseX, 5);
}

TEST(Mouse, ForcedButtonStateStandsUntilTheNextReport) {
  StartHeadlessSurfaceOnly("press 0 0\nmove 9 17\nclick 3 3\n");
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 1);
  MouseSetButtons(2);
  EXPECT_EQ(MouseButtons(), 2);  // the left button still held does not count yet
  HostWaitInput(-1);
  EXPECT_EQ(MouseButtons(), 1);
  EXPECT_EQ(MouseColumn(), 1);
  EXPECT_EQ(MouseRow(), 2);
  MouseSetButtons(2);
  HostWaitInput(-1);  // a press reports the buttons
  EXPECT_EQ(MouseButtons(), 1);
  MouseSetButtons(2);
  HostWaitInput(-1);  // and so does the release
  EXPECT_EQ(MouseButtons(), 0);
}

TEST(Mouse, ForcedStateEndsWithItsWait) {
  // A wait for a click ended by Enter, then the wait for the release: no mouse report
  // comes in between, and the release must not wait for one.
  StartHeadlessSurfaceOnly("");
  MouseStart();
  MouseSetButtons(2);
  EXPECT_EQ(MouseButtons(), 2);
  MouseStop();
  MouseStart();
  EXPECT_EQ(MouseButtons(), 0);
  MouseStop();
}

TEST(Mouse, DiscardDropsOnePendingEvent) {
  StartHeadlessSurfaceOnly("move 1 1\nmove 2 2\n");
  HostWaitInput(-1);
  HostWaitInput(-1);
  EXPECT_EQ(Input.pendingMouseEvents, 2);
  MouseDiscardEvent();
  EXPECT_EQ(Input.pendingMouseEvents, 1);
  MouseDiscardEvent();
  MouseDiscardEvent();
  EXPECT_EQ(Input.pendingMouseEvents, 0);
}

TEST(Mouse, DriverRunsBetweenStartAndStop) {
  StartHeadlessSurfaceOnly("");
  EXPECT_TRUE(MousePresent());
  MouseStart();
  EXPECT_TRUE(Input.driverRunning);
  MouseStop();
  EXPECT_FALSE(Input.driverRunning);
}

TEST(Mouse, NoMouseReportsNoButtons) {
  StartHeadlessSurfaceOnly("press 10 10\n");
  HostWaitInput(-1);
  Input.mousePresent = false;
  EXPECT_FALSE(MousePresent());
  EXPECT_EQ(MouseButtons(), 0);
}

TEST(Random, DrawsStayInRange) {
  RandomSeed(7);
  for (int n : {1, 2, 6, 20, 1000, INT_MAX}) {
    for (int i = 0; i < 2000; ++i) {
      const int draw = Random(n);
      ASSERT_GE(draw, 0) << n;
      ASSERT_LT(draw, n) << n;
    }
  }
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
}

TEST(Random, DrawsAreRoughlyUniform) {
  // Chi-square over six values, 60 000 draws: 20.5 is the 0.1 % limit for five degrees.
  RandomSeed(12345);
  std::vector<int> counts(6, 0);
  const int draws = 60000;
  for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(Random(6))];
  double chi = 0;
  for (int c : counts) chi += std::pow(c - draws / 6.0, 2) / (draws / 6.0);
  EXPECT_LT(chi, 20.5);
  // A range of three eighths of the generator's: reducing by modulo alone would give the
  // lowest 2^30 values three chances in eight instead of two, 75 % of the draws, not 67 %.
  const int big = 0x60000000;
  int low = 0;
  for (int i = 0; i < 30000; ++i) low += Random(big) < (1 << 30) ? 1 : 0;
  EXPECT_NEAR(low, 20000, 500);
}

TEST(Random, SameSeedSameDrawsAndNeighbouringSeedsDiffer) {
  std::vector<int> a, b, c;
  RandomSeed(42);
  for (int i = 0; i < 20; ++i) a.push_back(Random(20));
  RandomSeed(42);
  for (int i = 0; i < 20; ++i) b.push_back(Random(20));
  RandomSeed(43);
  for (int i = 0; i < 20; ++i) c.push_back(Random(20));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Random, RandomizeTakesTheTimeOfDay) {
  // Every clock reading moves on by a hundredth: seeds taken in a row all differ, so a
  // loop that re-seeds until it draws something new always ends.
  ResetPlatform();
  std::set<std::vector<int>> seen;
  for (int round = 0; round < 50; ++round) {
    Randomize();
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random(20));
    seen.insert(draws);
  }
  EXPECT_EQ(seen.size(), 50u);
  StartHeadlessSurfaceOnly("time 11:22:33.44\nkey a\n");
  HostWaitInput(-1);
  Randomize();
  const int first = Random(1000000);
  StartHeadlessSurfaceOnly("time 11:22:33.44\nkey a\n");
  HostWaitInput(-1);
  Randomize();
  EXPECT_EQ(Random(1000000), first);
}

TEST(Platform, ResetPutsEverythingBack) {
  StartHeadlessSurfaceOnly("key a\nwait 5000\nkey b\n");
  HostWaitInput(-1);
  HostWaitInput(-1);
  HostTone(440);
  HostTone(0);
  RandomSeed(99);
  const int afterSeed = Random(1000);
  ResetPlatform();
  EXPECT_EQ(ActiveBackend(), BackendKind::None);
  EXPECT_TRUE(Input.keys.empty());
  EXPECT_TRUE(RecordedTones().empty());
  EXPECT_EQ(ScriptClockMs(), 9LL * 3600 * 1000);
  const int first = Random(1000);
  ResetPlatform();
  EXPECT_EQ(Random(1000), first);
  (void)afterSeed;
}
