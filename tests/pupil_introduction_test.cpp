/*
 * Draws the introduction on a headless display and compares chosen pixels with the expected
 * colours; the desktop is drawn first in each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "pupil/introduction.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

TEST(Introduction, PanelBandDiagramAndMarkers) {
  StartHeadless("");
  DrawDesktop();
  // Counted after the desktop is drawn, so that blocks it may hold are not charged to the
  // introduction.
  const int blocks = LiveImageBlocks();
  ShowIntroduction();
  SaveShot("review-introduction");
  EXPECT_EQ(Pix(255, 300), ColorTitleBar) << "the blue band on the left";
  EXPECT_EQ(Pix(540, 430), ColorHighlight) << "the white panel";
  EXPECT_EQ(Pix(550, 100), ColorShadow) << "the panel's dark outline";
  EXPECT_EQ(Pix(377, 362), ColorFace) << "the Dessous box above the front view";
  EXPECT_EQ(Pix(300, 387), ColorFace) << "the Droite box left of the front view";
  EXPECT_EQ(Pix(274, 117), ColorMarker) << "the marker of the first step";
  EXPECT_EQ(LiveImageBlocks(), blocks) << "the introduction saves nothing";
}

TEST(Introduction, SampleObjectIsTracedInTheTextColour) {
  StartHeadless("");
  DrawDesktop();
  DrawSampleObject(460, 202);
  // The probes lie 30 rows above the y given, at the x given and 50 columns to its right.
  EXPECT_EQ(Pix(460, 172), ColorText) << "the front face's left edge";
  EXPECT_EQ(Pix(510, 172), ColorText) << "the back right edge";
}

TEST(Introduction, OtherDisplaysDrawBlackOnWhite) {
  StartHeadless("", "other");
  DrawDesktop();
  ShowIntroduction();
  // The same two points as the panel and its outline in the first test, here as plain 15 and 0.
  EXPECT_EQ(Pix(540, 430), 15);
  EXPECT_EQ(Pix(550, 100), 0);
}
