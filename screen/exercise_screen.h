/*
 * Paints the exercise screen; colours and frame corners must be set.
 */
#pragma once

void DrawExerciseScreen();
