// Review shots of the exercise screen on a bundled object, played as a pupil plays it:
// the object as it comes, a view selected, views placed and their thumbnails used, the
// score box open, the object turned, and the screen without its labels.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/exercise_loop.h"
#include "app/options.h"
#include "app/run_state.h"
#include "e2e_driver.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/level_file.h"
#include "platform/script/script.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/bundled_level_test.h"
#include "support/headless.h"
#include "support/level_shots.h"

namespace {

class ExerciseReview : public BundledLevelTest {
 protected:
  std::string Place(int16_t code, int thumb) { return ClickLine(ThumbBox(thumb)) + ClickLine(PlaceBoxOf(code)); }
};

TEST_F(ExerciseReview, AnObjectBeingPlaced) {
  const int face = ThumbOf(ViewFace), top = ThumbOf(ViewDessus), right = ThumbOf(ViewDroite),
            rear = ThumbOf(ViewArriere);
  const std::string script = "shot review-exercise-object\n" + ClickLine(ThumbBox(face)) +
                             "shot review-exercise-selected\n" + ClickLine(PlaceBoxOf(ViewFace)) +
                             Place(ViewDessus, top) + Place(ViewDroite, right) + Place(ViewDessous, rear) +
                             "shot review-exercise-placed\n" + ClickLine(ScoreButtonBox()) +
                             "shot review-exercise-score\n" + ClickLine(TurnBox()) + "shot review-exercise-turned\n" +
                             ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin({}, script);
  RunExerciseLoop();
  EXPECT_EQ(TotalRight, 3);
  EXPECT_EQ(TotalWrong, 1);
  for (const char* name : {"object", "selected", "placed", "score", "turned"}) {
    EXPECT_FALSE(ReadShotIndices(std::string("review-exercise-") + name).empty()) << name;
  }
}

TEST_F(ExerciseReview, AnObjectWithoutLabels) {
  Begin({"sans"}, "shot review-exercise-object-sans\n" + ClickLine(QuitBox()) + ClickLine(ConfirmOkBox()));
  RunExerciseLoop();
  EXPECT_FALSE(ReadShotIndices("review-exercise-object-sans").empty());
}

}  // namespace
