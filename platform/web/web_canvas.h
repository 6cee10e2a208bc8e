// The page's canvas that shows the framebuffer: sized to it at opening, sent only the
// rows that changed since the last present.
#pragma once

void WebCanvasOpen();
void WebCanvasClose();
bool WebCanvasIsOpen();
void WebCanvasPresent();
