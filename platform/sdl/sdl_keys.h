// How the window's key and text events become the PC key codes the program reads.
// Navigation and editing keys come from key presses (so that they keep their scan codes);
// printable characters come from text input, so that they follow the pupil's keyboard
// layout (AZERTY included) and its accents.
#pragma once

#include <SDL.h>

#include <cstdint>

enum class PcKeyKind { None, Ordinary, Extended, ToggleFullScreen };

struct PcKey {
  PcKeyKind kind = PcKeyKind::None;
  uint8_t code = 0;  // the ordinary code, or the scan code after the zero
};

PcKey PcKeyFromSdl(SDL_Keycode sym, uint16_t modifiers);

// Puts the code page 437 bytes of a UTF-8 text into the key buffer, leaving out control
// characters and characters the code page lacks. Returns how many were buffered.
int DeliverTextInput(const char* utf8);
