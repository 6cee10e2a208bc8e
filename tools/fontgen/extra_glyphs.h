// Glyphs the Hershey sets lack or draw unsuited to running French text.
#pragma once

#include "font_model.h"

// The sources' hyphen is the long mathematical minus sign; words split at a line end
// ("empla-", "Cava-") want a short hyphen.
void ShortenHyphen(StrokedFont& font, const FontLandmarks& marks);

// The degree sign (as in "n°") and the no-break space.
void AddDegreeAndNoBreakSpace(StrokedFont& font, const FontLandmarks& marks);

// A byte the font still has no glyph for shows as '?', so no text ever vanishes silently.
// Bytes below 20h are control codes and stay empty.
void FillMissingWithQuestionMark(StrokedFont& font);
