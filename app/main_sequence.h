// The program's main sequence: start-up, the exercise loop and the end.
#pragma once

// Runs the whole program and returns its exit code (0; 1 when graphics cannot start).
int RunProgram(int argc, const char* const* argv);
