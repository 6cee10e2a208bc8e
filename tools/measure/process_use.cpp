/*
 * Each figure is read afresh from a text file under /proc, with no state kept between calls; a
 * file that cannot be opened yields no text, and so -1.
 */
#include "tools/measure/process_use.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

long ProcessCpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');  // the command name may hold blanks and brackets
  if (close == std::string::npos) return -1;
  // Skips the bracket and the blank after it, so the first word read is field 3, the state.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long ticks = 0;
  // Fields 14 and 15 are user and system time; a zombie, state Z, counts as gone.
  for (int k = 3; k <= 15 && fields >> field; ++k) {
    if (k == 3 && field == "Z") return -1;
    if (k == 14 || k == 15) ticks += std::atol(field.c_str());
  }
  return ticks;
}

long long ProcessBytesWritten(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.rfind("wchar:", 0) == 0) return std::atoll(line.c_str() + 6);
  }
  return -1;
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

std::string BuildFolderOfSelf() {
  char self[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  // readlink adds no terminating zero, so the length comes from n.
  std::string path = n > 0 ? std::string(self, static_cast<size_t>(n)) : "";
  path = path.substr(0, path.rfind('/'));
  return path.substr(0, path.rfind('/'));
}
