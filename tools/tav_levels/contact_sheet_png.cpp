/*
 * Turns the sheet, drawn on a temporary surface, into PNG bytes.
 */
#include "platform/script/script.h"
#include "platform/surface/surface.h"
#include "tools/tav_levels/contact_sheet.h"

bool DrawContactSheet(const std::vector<ObjectRecordType>& records, const std::string& title, std::string& png,
                      std::vector<int>& skipped, const std::vector<SheetMark>& marks) {
  DrawContactSheetSurface(records, title, skipped, marks);
  // Held until after the close, so that a failed encoding still closes the surface.
  const bool written = ScreenPngBytes(png);
  CloseSurface();
  return written;
}
