// How the page's queued events (web/page.js, coded as web_page.h says) reach the input
// state the mouse and keyboard services read.
#pragma once

// Brings one event into the input state; true when the program has something new to see.
bool TakeWebEvent(int event);
// Takes every queued event; true when one of them was new to the program.
bool TakeQueuedWebEvents();
