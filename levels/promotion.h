/*
 * Declares the promotion notice, which returns once its button is used.
 */
#pragma once

#include <cstdint>

void ShowPromotion(int16_t x, int16_t y);
