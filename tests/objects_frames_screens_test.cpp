// Screens of an object in its frames, kept for looking at (test-shots/frames-*.png in the
// build folder): the perspective at scale 2, the thumbnails at 1, the placed views at 1.5.
#include <gtest/gtest.h>

#include <string>

#include "app/run_state.h"
#include "fixtures/objects/level_fixture.h"
#include "objects/level_file.h"
#include "objects/object_frames.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/surface/surface.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// Writes a level file with a single block, opens it and shows its object on the exercise screen.
// It returns nothing because ASSERT_TRUE can only be used in a void function.
void ShowStepBlock() {
  StartHeadless("");
  const std::string path = TempFolder() + "/TAV1.NBR";
  fixture::WriteFile(path, fixture::FileBytes({fixture::StepBlock()}));
  ASSERT_TRUE(RecordFileOpen(LevelFile, path));
  LevelFileOpen = true;
  DrawDesktop();
  DrawExerciseScreen();
  // Seeded just before ShowObject so that random choices made there repeat from run to run.
  RandomSeed(2024);
  ASSERT_TRUE(ShowObject());
  Perspective = 1;
}

// Both corners are included, so a width of 110 covers 111 columns.
int CountOf(int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += PixelAt(x, y) == colour;
  return count;
}

}  // namespace

TEST(FramesScreens, EveryViewInItsPlace) {
  ShowStepBlock();
  // Places are numbered from 1, and PlaceViewCode gives the view that belongs at each.
  for (int k = 1; k <= 6; ++k) DrawPlacedView(PlaceViewCode[k], PlaceLeft[k], PlaceTop[k]);
  SaveShot("frames-object");
  for (int k = 1; k <= 6; ++k) {
    EXPECT_GT(CountOf(ColorPlacedLines, PlaceLeft[k], PlaceTop[k], PlaceLeft[k] + 110, PlaceTop[k] + 105), 200) << k;
    EXPECT_GT(CountOf(ColorThumbLines, ThumbLeft[k], ThumbTop[k], ThumbLeft[k] + 80, ThumbTop[k] + 74), 150) << k;
  }
}

TEST(FramesScreens, SecondPerspectiveAndUsedThumbnails) {
  ShowStepBlock();
  Perspective = 8;
  RedrawPerspective();
  for (int16_t code : {int16_t{ViewFace}, int16_t{ViewDessus}, int16_t{ViewArriere}}) {
    // View codes are not place numbers, so the place is found by searching the table.
    for (int k = 1; k <= 6; ++k)
      if (PlaceViewCode[k] == code) DrawPlacedView(code, PlaceLeft[k], PlaceTop[k]);
    MarkThumbnailUsed(code);
  }
  SaveShot("frames-used");
  int used = 0;
  // Samples one pixel just inside each thumbnail's corner; exactly three must match, so the
  // unmarked ones keep another colour.
  for (int k = 1; k <= 6; ++k) used += PixelAt(ThumbLeft[k] + 3, ThumbTop[k] + 3) == ColorUsedThumbFace;
  EXPECT_EQ(used, 3);
}
