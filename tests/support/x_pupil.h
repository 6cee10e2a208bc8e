// The real program in its SDL window on a virtual X server, played by the X server's own
// input (xdotool), as a pupil's hand plays it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Starts the program in folder on the display, its standard error in stderr.txt there;
// args go on its command line.
pid_t StartWindowedTav(const std::string& folder, int display, const std::vector<std::string>& args = {});

// One xdotool command on the display; true when it succeeded.
bool Xdotool(const std::string& xdotool, int display, const std::vector<std::string>& args);

struct Pupil {
  std::string xdotool;
  int display;
  // How long a click is given to show on the screen before the next input.
  std::chrono::milliseconds afterClick{400};
  // The pointer moved there first, as a hand would; button as xdotool names it ("3": the right).
  void Click(int x, int y, const char* button = "1") const;
  void Type(const std::string& text) const;
  void Key(const std::string& name) const;
};

// The exit code, 128 + the signal, or -1 when it had to be killed after limit.
int WaitForExit(pid_t pid, std::chrono::seconds limit);
