// Pupils of one class as a school's accounts make them: each a user of their own, with a
// group of their own, all members of the class's group. Tests that run as the superuser
// act as them by their numeric ids; none needs an account on the machine.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

struct Pupil {
  uid_t uid;
  gid_t gid;
  const char* name;
};

inline constexpr gid_t ClassGroup = 61000;
inline constexpr Pupil PupilA{61001, 61001, "ALICE"};
inline constexpr Pupil PupilB{61002, 61002, "BRUNO"};
inline constexpr Pupil PupilC{61003, 61003, "CLARA"};

// Empty when the test may act as the pupils (it is the superuser, allowed to change its
// user); otherwise why not, for GTEST_SKIP.
std::string PupilsUnavailable();

// In a forked child: becomes the pupil for good, with the default umask 022.
bool BecomePupil(const Pupil& pupil);

// A class folder as a technician makes it, in a folder every user may enter: the
// superuser's, of the class's group, of that mode (02775, or a naive 01777).
std::string ClassFolder(mode_t mode);
// A pupil's own folder (mode 0700), for their private files, the script and the shots.
std::string HomeOf(const Pupil& pupil);

// The real program run by the pupil in folder on script (written to the pupil's home),
// its shots and tones in that home: exit code, 128 + a signal, -1 when it did not end in
// two minutes.
int RunAsPupil(const Pupil& pupil, const std::string& folder, const std::string& script,
               const std::map<std::string, std::string>& env = {});
// The same started on the named pipe scriptPath, for a run to be killed; the child's pid.
pid_t StartAsPupil(const Pupil& pupil, const std::string& folder, const std::string& scriptPath,
                   const std::map<std::string, std::string>& env = {});
int WaitForPupil(pid_t child);
