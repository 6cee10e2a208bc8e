// Screen texts and the results log are code page 437 bytes; source files are UTF-8.
// Every literal text of the program passes through Cp() on its way in: this is the one
// place where the two meet.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to code page 437. A character the code page lacks becomes '?'.
std::string Cp(std::string_view utf8);

// Code page 437 to UTF-8 (for messages on standard output, test failures and scripts).
std::string Utf8(std::string_view cp437);

// The code page 437 byte of one Unicode code point, or -1.
int Cp437FromCodePoint(char32_t codePoint);
