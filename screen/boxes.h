// The bevelled box behind every button, panel, field and erased area.
#pragma once

#include <cstdint>
#include <string>

void DrawRaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t bx, int16_t by,
                   int16_t light, int16_t shadow, int16_t face, int16_t textColour,
                   const std::string& caption);
void DrawPressedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t bx, int16_t by,
                    int16_t light, int16_t shadow, int16_t face, int16_t textColour,
                    const std::string& caption);
