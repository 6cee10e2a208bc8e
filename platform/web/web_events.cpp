#include "platform/web/web_events.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/input_state.h"
#include "platform/surface/surface.h"
#include "platform/web/web_page.h"

namespace {

int ClampToFrame(int v, int size) { return std::clamp(v, 0, std::max(size - 1, 0)); }

bool MouseEvent(int payload) {
  // Each coordinate has ten bits, so up to 1023 can arrive and is clamped to the frame. Payload
  // 1050627 is x 3, y 2, buttons 1.
  const int x = ClampToFrame(payload & 0x3FF, Graph.width);
  const int y = ClampToFrame((payload >> 10) & 0x3FF, Graph.height);
  const int buttons = (payload >> 20) & 3;
  if (x == Input.mouseX && y == Input.mouseY && buttons == Input.buttons) return false;
  if (buttons == Input.buttons) {
    InputMouseMove(x, y);
  } else {
    InputMouseReport(x, y, buttons);
  }
  return true;
}

// A character the code page lacks, or a control character, is no key to the program:
// the desktop window leaves them out the same way.
bool CharacterEvent(int codePoint) {
  if (codePoint < 32 || codePoint == 127) return false;
  const int byte = Cp437FromCodePoint(static_cast<char32_t>(codePoint));
  if (byte <= 0) return false;
  const size_t before = Input.keys.size();
  InputKey(static_cast<uint8_t>(byte));
  return Input.keys.size() != before;
}

bool KeyEvent(int payload, bool extended) {
  // The queue's length before and after shows whether the key was actually added; one that was not
  // is reported as nothing new.
  const size_t before = Input.keys.size();
  const auto code = static_cast<uint8_t>(payload & 0xFF);
  extended ? InputExtendedKey(code) : InputKey(code);
  return Input.keys.size() != before;
}

}  // namespace

bool TakeWebEvent(int event) {
  const int payload = event & 0x0FFFFFFF;
  switch (event >> 28) {
    case WebEventMouse: return MouseEvent(payload);
    case WebEventCharacter: return CharacterEvent(payload);
    case WebEventScan: return KeyEvent(payload, true);
    case WebEventCode: return KeyEvent(payload, false);
    // As the desktop's window closed: the run ends through the program's own quit path.
    case WebEventQuit: InputQuitRequest(); return true;
    default: return false;
  }
}

bool TakeQueuedWebEvents() {
  bool taken = false;
  // TakeWebEvent stands to the left of || so that it runs for every event; the other way round,
  // events after the first new one would be fetched and lost.
  for (int event = PageNextEvent(); event >= 0; event = PageNextEvent()) taken = TakeWebEvent(event) || taken;
  return taken;
}
