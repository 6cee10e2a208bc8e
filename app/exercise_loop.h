// The exercise loop: one object after another, one view after another, until RunOver.
#pragma once

void RunExerciseLoop();
