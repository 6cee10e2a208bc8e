// The name box and its one-line editor.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t* NameBoxImage;
extern uint32_t NameBoxImageSize;

// Returns with the key still waiting to be read.
void BlinkCursor(int16_t cx, int16_t cy, int16_t on, int16_t off, int16_t period);
// Cell 1 starts at fx + 8, eight pixels right of fx.
void EditLine(std::string& text, int16_t fx, int16_t fy, int16_t ink, int16_t paper,
              int16_t maxLen, bool nameMode);
void AskFirstName(int16_t x, int16_t y, std::string& name);
void ResetTextInputState();
