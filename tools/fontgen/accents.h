// Accented letters of code page 437 for the stroked fonts, which only have ASCII: each is
// the base letter with an accent drawn here, above the letter: at the capital line over a
// small letter, higher over a capital.
#pragma once

#include "font_model.h"

FontLandmarks MeasureLandmarks(const StrokedFont& font);

// Adds every accented letter of the code page whose base letter the font has. A bold font
// gets its accents drawn twice, one unit apart, to match the weight of its letters.
void ComposeAccentedLetters(StrokedFont& font, const FontLandmarks& marks, bool bold);

// The bounding box centre of a glyph's ink across, where its accent is centred.
int InkCentre(const StrokedGlyph& glyph);
