// A quit request from outside the program (the window closed, SIGTERM) ends the run.
#pragma once

// Called by the program's waits (app/pointer_input.h) when the platform reports the
// request: the run ends there as a confirmed Quit ends it, and the call never returns.
[[noreturn]] void EndRunOnQuitRequest();
