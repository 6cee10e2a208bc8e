// Choosing the place of the selected view in the first-angle layout.
#pragma once

#include <cstdint>

void SelectPlace();
bool PlaceAt(int16_t x, int16_t y, int16_t& code, int16_t& left, int16_t& top);
