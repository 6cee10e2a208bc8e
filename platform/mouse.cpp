#include "platform/mouse.h"

#include <cstdlib>
#include <cstring>

#include "platform/host.h"
#include "platform/input_state.h"

bool MousePresent() {
  const char* none = std::getenv("TAV_NOMOUSE");
  if (none != nullptr && std::strcmp(none, "1") == 0) return false;
  return Input.mousePresent;
}

void MouseStart() {
  // A state the program forced for one wait does not outlive it: otherwise the wait for
  // the release that follows an Enter would hang until the mouse happened to move.
  Input.buttonsForced = false;
  Input.driverRunning = true;
  if (MousePresent()) HostSetCursorVisible(true);
}

void MouseStop() {
  Input.driverRunning = false;
  HostSetCursorVisible(false);
}

void MouseShowCursor() {
  if (MousePresent()) HostSetCursorVisible(true);
}

void MouseDiscardEvent() {
  if (Input.pendingMouseEvents > 0) --Input.pendingMouseEvents;
}

int MouseButtons() {
  if (!MousePresent()) return 0;
  return Input.buttonsForced ? Input.forcedButtons : Input.buttons;
}

void MouseSetButtons(int state) {
  Input.buttonsForced = true;
  Input.forcedButtons = state;
}

bool MouseButtonsForced() { return Input.buttonsForced; }

int MouseColumn() {
  return Input.mouseX / 8;
}

int MouseRow() {
  return Input.mouseY / 8;
}
