#include "levels/text_input.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
uint8_t* NameBoxImage;
uint32_t NameBoxImageSize;
void BlinkCursor([[maybe_unused]] int16_t cx, [[maybe_unused]] int16_t cy, [[maybe_unused]] int16_t on, [[maybe_unused]] int16_t off, [[maybe_unused]] int16_t period) {}
void EditLine([[maybe_unused]] std::string& text, [[maybe_unused]] int16_t fx, [[maybe_unused]] int16_t fy, [[maybe_unused]] int16_t ink, [[maybe_unused]] int16_t paper, [[maybe_unused]] int16_t maxLen, [[maybe_unused]] bool nameMode) {}
void AskFirstName([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] std::string& name) {}
void ResetTextInputState() {}
