#include "platform/backend.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <thread>

#include "platform/host.h"
#include "platform/input_state.h"
#include "platform/sdl/sdl_alsa.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_x11.h"
#include "platform/surface/surface.h"

namespace {

int ClampToFrame(int v, int size) { return std::clamp(v, 0, std::max(size - 1, 0)); }

bool MoveMouse(int x, int y) {
  SdlWindowToFrame(x, y);
  x = ClampToFrame(x, Graph.width);
  y = ClampToFrame(y, Graph.height);
  if (x == Input.mouseX && y == Input.mouseY) return false;
  InputMouseMove(x, y);
  return true;
}

int ButtonBit(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return 1;
  if (button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

bool ChangeButton(const SDL_MouseButtonEvent& event) {
  const int bit = ButtonBit(event.button);
  int x = event.x, y = event.y;
  SdlWindowToFrame(x, y);
  x = ClampToFrame(x, Graph.width);
  y = ClampToFrame(y, Graph.height);
  const int buttons = event.type == SDL_MOUSEBUTTONDOWN ? (Input.buttons | bit) : (Input.buttons & ~bit);
  if (x == Input.mouseX && y == Input.mouseY && buttons == Input.buttons) return false;
  InputMouseReport(x, y, buttons);
  return true;
}

bool PressKey(const SDL_KeyboardEvent& event) {
  const PcKey key = PcKeyFromSdl(event.keysym.sym, event.keysym.mod);
  const size_t before = Input.keys.size();
  switch (key.kind) {
    case PcKeyKind::Ordinary: InputKey(key.code); break;
    case PcKeyKind::Extended: InputExtendedKey(key.code); break;
    case PcKeyKind::ToggleFullScreen:
      if (event.repeat == 0) SdlWindowToggleFullScreen();
      return false;
    case PcKeyKind::None: return false;
  }
  return Input.keys.size() != before;
}

void WindowChanged(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    SdlWindowResized();
  } else if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_RESTORED ||
             event.event == SDL_WINDOWEVENT_SHOWN) {
    SdlWindowInvalidate();
  }
}

// Brings one event into the input state; true when the program has something new to see.
bool TakeEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: InputQuitRequest(); return true;
    case SDL_MOUSEMOTION: return MoveMouse(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return ChangeButton(event.button);
    case SDL_KEYDOWN: return PressKey(event.key);
    case SDL_TEXTINPUT: return DeliverTextInput(event.text.text) > 0;
    case SDL_WINDOWEVENT: WindowChanged(event.window); return false;
    default: return false;
  }
}

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

void SleepWithoutWindow(int ms) {
  // Nothing can arrive without a window; an endless wait still returns now and then so
  // that a caller's loop sleeps instead of spinning.
  std::this_thread::sleep_for(std::chrono::milliseconds(ms < 0 ? 100 : ms));
}

bool AudioTried = false;

// The sound device is opened once the first picture is on the screen (or the first tone
// is asked for): with a sound server its start takes tens of milliseconds that would
// otherwise hold back the window. Without a device the program simply runs silent.
void OpenAudioOnce() {
  if (AudioTried) return;
  AudioTried = true;
  QuietAlsa();
  if (!SdlAudioOpen()) std::fputs("TAV : pas de son (aucun périphérique audio sur cette machine)\n", stderr);
}

}  // namespace

namespace {

// A logout or a closed terminal hangs up the program; SDL answers SIGTERM alone with its
// quit request, which ends the run as a window close does.
void HangUpAsTerminate(int) { ::kill(::getpid(), SIGTERM); }

void EndRunOnHangUp() {
  struct sigaction previous {};
  if (::sigaction(SIGHUP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;  // nohup
  struct sigaction hangUp {};
  hangUp.sa_handler = HangUpAsTerminate;
  sigemptyset(&hangUp.sa_mask);
  ::sigaction(SIGHUP, &hangUp, nullptr);
}

void DisplayLost() { HostDisplayLost(); }

}  // namespace

bool SdlOpenDisplay() {
  if (!SdlWindowOpen()) return false;
  EndRunOnHangUp();
  SdlOnLostServer(DisplayLost);
  return true;
}

void SdlCloseDisplay() {
  AudioTried = false;
  SdlAudioClose();
  SdlWindowClose();
  SDL_Quit();
}

void SdlWaitInput(int timeoutMs) {
  if (!SdlWindowIsOpen()) return SleepWithoutWindow(timeoutMs);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    SdlWindowPresent();
    OpenAudioOnce();
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, MillisecondsUntil(deadline));
    if (got == 0) {
      if (timeoutMs < 0) SleepWithoutWindow(10);  // an SDL error: never let the caller spin
      return;
    }
    if (TakeEvent(event)) return;
    if (timeoutMs >= 0 && MillisecondsUntil(deadline) == 0) return;
  }
}

void SdlDelay(int ms) {
  if (!SdlWindowIsOpen()) return SleepWithoutWindow(std::max(ms, 0));
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  for (int left = MillisecondsUntil(deadline); left > 0; left = MillisecondsUntil(deadline)) {
    SdlWindowPresent();
    OpenAudioOnce();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, left) != 0) TakeEvent(event);
  }
  SdlWindowPresent();
}

void SdlTone(int hz) {
  OpenAudioOnce();
  SdlAudioSetTone(hz);
}

void SdlSetCursorVisible(bool visible) { SdlWindowShowCursor(visible); }

void SdlShutdown() { SdlCloseDisplay(); }
