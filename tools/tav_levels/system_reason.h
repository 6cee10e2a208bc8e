// The system's reason for a failed open, write or rename, in the tools' own French: the
// C library's texts are English (or whatever the machine's language is), and a teacher
// reading "No space left on device" among French messages is left to guess.
#pragma once

#include <string>

std::string FrenchSystemReason(int error);
