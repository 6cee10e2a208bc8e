// What a running process uses, read from /proc: the CPU of every thread of it, and its
// peak memory. Shared by the tests and the benchmarks that run the real program.
#pragma once

#include <sys/types.h>

#include <string>

// User and system time of every thread of the process, in clock ticks; -1 once it is
// gone (or ended and not yet waited for).
long ProcessCpuTicks(pid_t pid);
// The bytes it has written, to files and sockets (wchar of /proc/PID/io): for a program
// that writes no file, what it sent its X server. -1 when it cannot be read.
long long ProcessBytesWritten(pid_t pid);
// Its peak resident memory (VmHWM), in kB; -1 when it cannot be read.
long PeakResidentKb(pid_t pid);

// The build folder that holds the running executable's folder (build/ for build/bench/x).
std::string BuildFolderOfSelf();
