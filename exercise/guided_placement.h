// The guided mode's answer to a wrong placement: the right place blinks, a box says why
// the view goes there; from the second wrong try with the same view the place stays
// marked until the next placement.
#pragma once

#include <cstdint>

// After a wrong placement of SelectedView on PlaceCode.
void ExplainWrongPlacement();
// The mark of the right place comes off before anything else is judged or drawn.
void ClearRightPlaceMark();
// The mark belongs to the view of the wrong tries: it comes off when another is chosen.
void ClearMarkOfAnotherView();
// A view placed, or a new object drawn over any mark: the tries start again.
void ForgetWrongTries();
void ResetGuidedPlacementState();
// Where the box's OK button is, in design units, for that view held on that place.
void ExplanationOkArea(int16_t heldView, int16_t placeCode, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
