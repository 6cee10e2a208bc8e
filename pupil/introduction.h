/*
 * Declares the introduction screen and two shapes placed in design units.
 */
#pragma once

#include <cstdint>

void ShowIntroduction();
void DrawMarker(int16_t x, int16_t y);
void DrawSampleObject(int16_t x, int16_t y);
