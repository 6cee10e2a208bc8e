#include "dialogs/message_box.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void OpenMessageBox([[maybe_unused]] MessageBox& box, [[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] int16_t height) {}
void DrawMessageTitle([[maybe_unused]] const MessageBox& box, [[maybe_unused]] const std::string& title) {}
void CloseMessageBox([[maybe_unused]] MessageBox& box) {}
void WaitForButton([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] int16_t w, [[maybe_unused]] int16_t h, [[maybe_unused]] int16_t light, [[maybe_unused]] int16_t shadow, [[maybe_unused]] int16_t face, [[maybe_unused]] int16_t textColour, [[maybe_unused]] const std::string& caption) {}
bool ChooseOkCancel([[maybe_unused]] int16_t okX, [[maybe_unused]] int16_t okY, [[maybe_unused]] int16_t cancelX, [[maybe_unused]] int16_t cancelY) { return {}; }
