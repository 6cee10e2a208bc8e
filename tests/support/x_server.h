// A virtual X server for the tests that open the real window. Skipped where Xvfb is not
// installed: the callers then skip too.
#pragma once

#include <sys/types.h>

#include <string>

std::string FindOnPath(const std::string& program);  // "" when it is not on PATH

// Starts Xvfb on a display number of its own, well away from the ones other tests'
// servers pick; it writes the number back through a pipe once it is ready. The screen is
// given as Xvfb takes it ("1280x1024x24"); withoutExtension names one the server is to
// lack ("RENDER"). -1 when it could not be started.
pid_t StartXServer(int& display, const char* screen, const char* withoutExtension = nullptr);
