// The box of the guided mode after a wrong placement: two sentences, an OK button.
#pragma once

#include <cstdint>
#include <string>

// The sentences in UTF-8; (x, y) the design corner of the box.
void ShowExplanation(int16_t x, int16_t y, const std::string& held, const std::string& chosen);
// The design row of the box's OK button (50 by 22, at x + 85): the box grows with its text.
int16_t ExplanationButtonTop(int16_t y, const std::string& held, const std::string& chosen);
