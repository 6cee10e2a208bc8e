// What the backends know of the pupil's hands: the mouse position and buttons, and the
// key buffer. Backends write it as input arrives; the mouse and keyboard services read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

struct InputState {
  bool mousePresent = true;
  bool driverRunning = false;
  int mouseX = 0;  // framebuffer pixels
  int mouseY = 0;
  int buttons = 0;          // as the hardware has them
  bool buttonsForced = false;  // the program wrote a state that stands until the next report
  int forcedButtons = 0;
  int pendingMouseEvents = 0;
  std::deque<uint8_t> keys;
  bool quitRequested = false;  // the window was closed (or SIGTERM came): answered by the waits' callers
};

extern InputState Input;

void InputReset();
void InputKey(uint8_t code);          // an ordinary key
void InputExtendedKey(uint8_t scan);  // a zero, then the scan code
void InputMouseMove(int x, int y);    // a report: the forced state gives way
void InputMouseButtons(int buttons);  // a report: the forced state gives way
void InputMouseReport(int x, int y, int buttons);  // a move and the buttons, one event
void InputQuitRequest();              // the pupil's machine asks the program to end
