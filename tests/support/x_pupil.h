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
  void Click(int x, int y) const;  // the pointer moved there first, as a hand would
  void Type(const std::string& text) const;
  void Key(const std::string& name) const;
};

// The exit code, 128 + the signal, or -1 when it had to be killed after limit.
int WaitForExit(pid_t pid, std::chrono::seconds limit);
