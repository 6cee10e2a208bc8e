// Numbers in the tool's messages as a French reader writes them: a decimal comma, and
// the noun in the plural from 2 on ("0 avertissement", "1 objet", "1,5 caché", "2 objets").
#pragma once

#include <string>

std::string CountOf(long n, const char* singular, const char* plural);
std::string TenthsOf(double n, const char* singular, const char* plural);  // "33,7 traits visibles"
// To a tenth, with a comma: "4,6".
std::string Tenths(double n);
