// The guided mode's answer to "from where is this view seen?": an arrow on the
// perspective, from the eye towards the object, until the pupil's next point.
#pragma once

#include <cstdint>

// For a view code 2..7, on the perspective as it is turned now (Perspective 1 or 8).
void ShowViewDirection(int16_t viewCode);
// Where the arrow comes from, in screen steps (x to the right, y down), and goes to:
// (0, 0) for a code that is no view.
void ViewDirection(int16_t viewCode, int16_t perspective, int& dx, int& dy);
