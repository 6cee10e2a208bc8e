// What a first name may hold, in code page 437 bytes: the name box, the results log's
// reader and a name handed in from outside all go by these rules, so that a name the
// program writes is always one its tools read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The letters of a first name: A-Z, a-z and the accented letters of French names that
// the code page holds (é è ê ë à â ä ç î ï ô ö ù û ü ÿ, É Ç Ä Ö Ü).
bool IsNameLetter(uint8_t byte);

// Whether the name box takes this key code: a letter first, then letters, blanks,
// hyphens, Enter and Backspace.
bool NameKeyAccepted(uint8_t key, bool firstKey);

// The name the box holds after these code page 437 characters were typed into it and
// Enter pressed: refused characters dropped, the first one a letter, at most 15 kept.
// Empty when nothing could start a name.
std::string FirstNameFromText(std::string_view cp437);

// A name the box can give: not empty, letters, blanks and hyphens (a pupil who erased
// the first letter may start again with a blank or a hyphen).
bool IsFirstName(std::string_view cp437);

constexpr int FirstNameCells = 15;
