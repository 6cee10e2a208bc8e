#include "exercise/place_selection.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void SelectPlace() {}
bool PlaceAt([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] int16_t& code, [[maybe_unused]] int16_t& left, [[maybe_unused]] int16_t& top) { return {}; }
