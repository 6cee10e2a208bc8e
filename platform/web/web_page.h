// The calls between the program and the page around it (web/page.js), the only place
// where the web backend meets JavaScript. The page queues the pupil's input as numbers:
//   kind << 28 | payload, with kinds
//     1 the mouse: buttons << 20 | y << 10 | x (canvas pixels; buttons: 1 left, 2 right)
//     2 a character: its Unicode code point
//     3 a PC key without a character: its scan code (arrows, Page Up, Home, Insert...)
//     4 a PC key with a code of its own: the code (Enter 13, Backspace 8, Escape 27, Tab 9)
//     5 the page is going (reloaded, its tab or the browser closed): no payload
#pragma once

#include <cstdint>

constexpr int WebEventMouse = 1, WebEventCharacter = 2, WebEventScan = 3, WebEventCode = 4, WebEventQuit = 5;

void PageOpenCanvas(int width, int height);
void PagePutRows(const uint8_t* rgba, int firstRow, int rows, int width);
int PageNextEvent();  // -1 when none is queued
// Sleeps until the page queues an event or ms milliseconds pass (ms < 0: no deadline);
// the browser runs meanwhile. Returns at once when an event is already queued. The page
// shows whether the program waits for the pupil or only lets time pass (a tone, a pause).
void PageSleep(int ms, bool forInput);
void PageTone(int hz);
void PageShowCursor(bool visible);
void PageSaveFiles();  // the program's folder into the browser's storage, synchronously
void PageAwaitLevels();  // returns once the level files are in the program's folder
void PageEndProgram(int code);  // the page shows the run's end; the call never returns
