// Graphics start-up: the display class, the colour roles and the frame geometry.
#pragma once

#include <cstdint>

extern int16_t GraphDriver, GraphMode;
extern int16_t BoxFillPattern;

// Colour roles, set once for the display class.
extern int16_t ColorHighlight, ColorText, ColorFace, ColorShadow, ColorPanel, ColorMarker,
    ColorEmphasis, ColorTitleBar, ColorBackground, ColorHintText, ColorStatusBand,
    ColorSelection, ColorPointerOutline, ColorPointerFill, ColorThumbFace, ColorThumbLines,
    ColorPlacedLines, ColorPlaceFace, ColorPlaceBorder, ColorPerspectiveFace,
    ColorPerspectiveLines, ColorUsedThumbFace, ColorHelpText, ColorPointsText, ColorLevelMark,
    ColorInputText, ColorPlaceLabel;

// The view code carried by each place entry [1..6].
extern const int16_t PlaceViewCode[7];

void StartGraphics();
void SetColourScheme();
void ResetGraphicsStartupState();
