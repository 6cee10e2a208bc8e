#include "platform/keyboard.h"

#include "platform/host.h"
#include "platform/input_state.h"

bool KeyPressed() {
  return !Input.keys.empty();
}

uint8_t ReadKey() {
  while (Input.keys.empty()) {
    if (HostWaitInput(-1)) return 0;  // no key will come: the caller sees the quit request
  }
  const uint8_t code = Input.keys.front();
  Input.keys.pop_front();
  return code;
}

void TypeKeys(const std::string& codes) {
  for (const char code : codes) InputKey(static_cast<uint8_t>(code));
}
