// Tests that must see what an ordinary user sees: the superuser writes through read-only
// modes, so a test run as root does that part as the user "nobody". Such a test works
// wherever the checkout lies, also inside a folder nobody may enter (a home folder of
// mode 0700): the program that user runs is a copy in a folder of its own.
#pragma once

#include <string>

// Empty when the test can run as an ordinary user: it is one already, or it is the
// superuser and may become "nobody", who can then work in a temporary folder and run the
// program's copy. Otherwise why not, for GTEST_SKIP.
std::string OrdinaryUserUnavailable();

// True when this process now runs as an ordinary user (for a forked child: for good).
// Nothing is done, and it is true, when the process is not the superuser.
bool BecomeOrdinaryUser();
// The same for the effective user only, so that the superuser can come back.
bool ActAsOrdinaryUser();
bool ActAsSuperuserAgain();

// The program that an ordinary user can run: the build's own binary when this process is
// no superuser, else a copy in a temporary folder every user may enter; "" on failure.
std::string ProgramForOrdinaryUser();
