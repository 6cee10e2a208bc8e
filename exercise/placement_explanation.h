// What the guided mode tells a pupil after a wrong placement: why the view held goes
// where it goes, in the words of the first-angle rule, and what the place chosen is for.
// Texts are UTF-8; the box that shows them turns them into code page 437.
#pragma once

#include <cstdint>
#include <string>

// For a view code 2..7; empty for any other.
std::string HeldViewSentence(int16_t viewCode);
// For the view code a place carries, 2..7; empty for any other.
std::string ChosenPlaceSentence(int16_t placeCode);
