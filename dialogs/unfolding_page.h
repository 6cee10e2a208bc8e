// The guided mode's page of the help: the six views drawn on the faces of a box around a
// step-shaped block, and the box opened, step by step, into the first-angle layout.
#pragma once

#include <cstdint>

constexpr int UnfoldingSteps = 6;  // the closed box, four openings, the layout

// The page over the middle of the screen, stepped by the pupil's validations; the screen
// is put back as it was.
void ShowUnfoldingPage();
// One picture of the page: step 0 is the closed box, UnfoldingSteps - 1 the layout, and
// fractions lie between them. For the tests and the page itself.
void DrawUnfoldingStep(double step);
