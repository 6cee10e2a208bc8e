/*
 * Declares the results panel, whose display also writes the log totals.
 */
#pragma once

#include <cstdint>

void ShowResults(int16_t points);
