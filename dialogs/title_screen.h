/*
 * Declares the single call through which other code shows the title screen.
 */
#pragma once

void ShowTitleScreen();
