// Running the real tav-levels in a test's folder, as a teacher runs it from a shell.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

inline const std::string Tool = std::string(TAV_BUILD_DIR) + "/tav-levels";
inline const std::string Models = std::string(TAV_SOURCE_DIR) + "/data/level1/";

// Output to out.txt and err.txt in folder. shell runs first in the same shell (limits set
// with ulimit, signals ignored). A run that hangs is killed after a minute: 137.
inline int RunTool(const std::string& folder, const std::string& arguments, const std::string& shell = "") {
  const std::string command = "cd '" + folder + "' && { " + shell + " timeout -s KILL 60 '" + Tool + "' " + arguments +
                              "; } >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
