// The mouse event driver. Its state (button bits, the cell under the mouse) is kept up
// to date by the backend while input arrives; the program starts the driver only for
// the length of one wait, and the system cursor shows only while it runs.
#pragma once

bool MousePresent();          // a mouse exists and events are enabled
void MouseStart();            // installs the handler and shows the cursor
void MouseStop();             // hides the cursor; the state keeps its last values
void MouseShowCursor();
void MouseDiscardEvent();     // drops one pending mouse event, if any
int MouseButtons();           // bit 0 left, bit 1 right
void MouseSetButtons(int state);  // stands until the backend reports a change or the driver starts again
bool MouseButtonsForced();    // the state read is still the one the program wrote
int MouseColumn();            // pixel X div 8
int MouseRow();               // pixel Y div 8
