/*
 * Declares the modal help, which returns once the pupil has validated.
 */
#pragma once

#include <cstdint>

void ShowHelp(int16_t page);
