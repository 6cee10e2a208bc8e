#include "platform/backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/input_state.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_events.h"
#include "platform/web/web_page.h"

namespace {

// The browser's monotonic clock: the page's date may be set by the pupil's machine at
// will, a deadline must not move with it.
double NowMs() { return emscripten_get_now(); }

int MillisecondsUntil(double deadline) {
  return static_cast<int>(std::max(0.0, std::ceil(deadline - NowMs())));
}

}  // namespace

bool WebOpenDisplay() {
  WebCanvasOpen();
  return true;
}

void WebCloseDisplay() {
  PageTone(0);
  WebCanvasClose();
}

// Between two events the program is not running at all: the page sleeps in the browser
// until the next input event or the deadline, with no polling step.
void WebWaitInput(int timeoutMs) {
  const double deadline = NowMs() + std::max(timeoutMs, 0);
  for (;;) {
    WebCanvasPresent();
    int event = PageNextEvent();
    for (; event >= 0; event = PageNextEvent()) {
      if (TakeWebEvent(event)) return;
    }
    const int left = timeoutMs < 0 ? -1 : MillisecondsUntil(deadline);
    if (left == 0) return;
    PageSleep(left, true);
  }
}

// Input that arrives meanwhile is kept in the input state, as the window keeps it. A page
// that is going has no time left to wait: the delay ends, and the next wait for input ends
// the run.
void WebDelay(int ms) {
  WebCanvasPresent();
  const double deadline = NowMs() + std::max(ms, 0);
  for (int left = MillisecondsUntil(deadline); left > 0 && !Input.quitRequested; left = MillisecondsUntil(deadline)) {
    PageSleep(left, false);
    TakeQueuedWebEvents();
  }
  WebCanvasPresent();
}

void WebTone(int hz) { PageTone(hz); }

void WebSetCursorVisible(bool visible) { PageShowCursor(visible); }

void WebSaveFiles() { PageSaveFiles(); }

void WebAwaitFolder() { PageAwaitLevels(); }

int64_t WebMonotonicMs() { return static_cast<int64_t>(NowMs()); }

void WebEndProgram(int code) {
  PageSaveFiles();
  for (;;) PageEndProgram(code);  // never returns: the program is not woken again
}

void WebShutdown() {
  WebCloseDisplay();
  PageSaveFiles();
}
