#include "platform/web/web_page.h"

#include <emscripten.h>

// Module.tavPage is set by web/page.js before the program starts.

EM_JS(void, JsOpenCanvas, (int width, int height), { Module.tavPage.openCanvas(width, height); });

// subarray makes a view of the program's memory, not a copy, so it depends on the caller's buffer;
// each pixel takes four bytes.
EM_JS(void, JsPutRows, (const uint8_t* rgba, int firstRow, int rows, int width),
      { Module.tavPage.putRows(HEAPU8.subarray(rgba, rgba + rows * width * 4), firstRow, rows, width); });

EM_JS(int, JsNextEvent, (), { return Module.tavPage.nextEvent(); });

// Not EM_ASYNC_JS: its promise would resume the program only after the event that woke it
// has returned. The page going (pagehide) must see the run's end stored before it returns,
// so the page may resume the program at once, inside that event; a sleep that needs no
// waiting returns without leaving the program at all.
EM_JS(void, JsSleep, (int ms, int forInput), {
  return Asyncify.handleSleep(function (wakeUp) { Module.tavPage.sleep(ms, forInput != 0, wakeUp); });
});

EM_JS(void, JsTone, (int hz), { Module.tavPage.tone(hz); });

EM_JS(void, JsShowCursor, (int visible), { Module.tavPage.showCursor(visible != 0); });

// Synchronous: what the browser must keep is in localStorage when save() returns, and a
// yield to the browser here would let a closing browser end the page between two lines.
EM_JS(void, JsSaveFiles, (), { Module.tavStorage.save(); });

EM_ASYNC_JS(void, JsAwaitLevels, (), { await Module.tavStorage.fetchLevels(); });

EM_ASYNC_JS(void, JsEndProgram, (int code), {
  Module.tavPage.programEnded(code);
  await new Promise(function () {});
});

void PageOpenCanvas(int width, int height) { JsOpenCanvas(width, height); }
void PagePutRows(const uint8_t* rgba, int firstRow, int rows, int width) { JsPutRows(rgba, firstRow, rows, width); }
int PageNextEvent() { return JsNextEvent(); }
void PageSleep(int ms, bool forInput) { JsSleep(ms, forInput ? 1 : 0); }
void PageTone(int hz) { JsTone(hz); }
void PageShowCursor(bool visible) { JsShowCursor(visible ? 1 : 0); }
void PageSaveFiles() { JsSaveFiles(); }
void PageAwaitLevels() { JsAwaitLevels(); }
void PageEndProgram(int code) { JsEndProgram(code); }
