#include "platform/input_state.h"

#include "platform/keyboard.h"

InputState Input;

void InputReset() {
  Input = InputState{};
}

void InputKey(uint8_t code) {
  // A full buffer drops the key, as the PC's did: hammered keys never grow memory.
  if (Input.keys.size() >= static_cast<size_t>(KeyBufferSize)) return;
  Input.keys.push_back(code);
}

void InputExtendedKey(uint8_t scan) {
  // Both codes or neither, so that a full buffer never leaves a lone zero.
  if (Input.keys.size() + 2 > static_cast<size_t>(KeyBufferSize)) return;
  Input.keys.push_back(0);
  Input.keys.push_back(scan);
}

void InputMouseMove(int x, int y) {
  Input.mouseX = x;
  Input.mouseY = y;
  Input.buttonsForced = false;
  ++Input.pendingMouseEvents;
}

void InputMouseButtons(int buttons) {
  Input.buttons = buttons;
  Input.buttonsForced = false;
  ++Input.pendingMouseEvents;
}

void InputMouseReport(int x, int y, int buttons) {
  Input.mouseX = x;
  Input.mouseY = y;
  Input.buttons = buttons;
  Input.buttonsForced = false;
  ++Input.pendingMouseEvents;
}

void InputQuitRequest() {
  Input.quitRequested = true;
}
