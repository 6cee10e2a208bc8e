// Choosing the place of the selected view in the first-angle layout.
#pragma once

#include <cstdint>

void SelectPlace();
// After a place was chosen: when the selected view is not the place's own but looks the
// same (SameAsDrawn; a symmetric piece), the pupil could not have told them apart. The
// two views then exchange their codes, so that the selected view becomes the place's
// (SelectedView = PlaceCode): its thumbnail is the one marked used, and the other stays
// free for the other place. A place already filled keeps refusing every view.
void AcceptEqualDrawing();
bool PlaceAt(int16_t x, int16_t y, int16_t& code, int16_t& left, int16_t& top);
