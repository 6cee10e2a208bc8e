#include "screen/graphics_startup.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
int16_t GraphDriver, GraphMode;
int16_t BoxFillPattern;
int16_t ColorHighlight, ColorText, ColorFace, ColorShadow, ColorPanel, ColorMarker, ColorEmphasis, ColorTitleBar, ColorBackground, ColorHintText, ColorStatusBand, ColorSelection, ColorPointerOutline, ColorPointerFill, ColorThumbFace, ColorThumbLines, ColorPlacedLines, ColorPlaceFace, ColorPlaceBorder, ColorPerspectiveFace, ColorPerspectiveLines, ColorUsedThumbFace, ColorHelpText, ColorPointsText, ColorLevelMark, ColorInputText, ColorPlaceLabel;
void StartGraphics() {}
void SetColourScheme() {}
void ResetGraphicsStartupState() {}
const int16_t PlaceViewCode[7] = {0, 3, 2, 4, 7, 6, 5};
