// Tones and delays. A tone sounds from Sound until NoSound; Delay blocks the program for
// its time while the window stays alive (input that arrives meanwhile is buffered).
#pragma once

void Sound(int hz);
void NoSound();
void Delay(int ms);
