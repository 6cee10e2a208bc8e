// The screens are laid out on 480 lines; EGA has 350. A control whose bottom edge falls
// below the last row is raised until it ends OnScreenMargin rows above it: drawn whole,
// hit where it is drawn, within the mouse's cells and round the keyboard pointer's lowest
// stop (20 rows above the last), so that the pupil can always leave the screen it is on.
// A control that lies on the screen keeps its place.
#pragma once

#include <cstdint>

constexpr int16_t OnScreenMargin = 10;

// Rows to add to every design row of a control whose bottom edge is at design row
// bottom: 0 where it lies on the screen, negative where it must be raised.
int16_t RaiseOntoScreen(double bottom);
