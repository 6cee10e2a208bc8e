// The frame of every modal box: the screen it covers saved, an empty hint line, a
// bevelled panel, then the content and a button wait, and the screen put back.
#pragma once

#include <cstdint>
#include <string>

struct MessageBox {
  int16_t x = 0;  // design anchor
  int16_t y = 0;
  int16_t height = 0;
  uint8_t* saved = nullptr;
  uint32_t savedSize = 0;
};

void OpenMessageBox(MessageBox& box, int16_t x, int16_t y, int16_t height);
void DrawMessageTitle(const MessageBox& box, const std::string& title);
void CloseMessageBox(MessageBox& box);

void WaitForButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t light, int16_t shadow,
                   int16_t face, int16_t textColour, const std::string& caption);
bool ChooseOkCancel(int16_t okX, int16_t okY, int16_t cancelX, int16_t cancelY);
