#include "levels/promotion.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void ShowPromotion([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
