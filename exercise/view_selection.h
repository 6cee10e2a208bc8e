// Choosing a view among the six thumbnails, and the controls of the exercise screen that
// the view selection and the place selection share.
#pragma once

#include <cstdint>

void SelectView();
bool IsViewPlaced(int16_t viewCode);
// The chosen thumbnail's frame, drawn (on) or erased.
void DrawThumbnailHighlight(int16_t k, bool on);
bool ThumbnailAt(int16_t x, int16_t y, int16_t& thumb);
bool OnQuitButton(int16_t x, int16_t y);
bool OnLevelButton(int16_t x, int16_t y);
bool OnHelpButton(int16_t x, int16_t y);
bool OnTurnButton(int16_t x, int16_t y);
bool OnScoreButton(int16_t x, int16_t y);
bool OnScoreClose(int16_t x, int16_t y);
void DrawTurnButton(bool raised);
// The five shared controls (score box close and open, turn, help, level list), in order.
void HandleSharedControls(int16_t x, int16_t y, int16_t helpPage);
// The Quit button drawn pressed, the release awaited, and drawn raised again.
void ShowQuitButtonFeedback();
// The wait of both selections; in guided mode a right click or "?" asks for the
// direction of a view instead of choosing (asked true).
void WaitForSelectionPoint(bool& asked);
// An asked point is used up here: on a free thumbnail it shows where its view is seen
// from, then the caller's hint again; anywhere else it does nothing.
void AnswerDirectionQuestion(int16_t x, int16_t y, int16_t helpPage);
// The place selection's hint, for the two modes.
void ShowPlaceSelectionHint();
