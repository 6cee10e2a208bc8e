/*
 * Builds the number's text first and then appends the noun, whose form depends on the numeric
 * value and not on that text.
 */
#include "tools/tav_levels/french_numbers.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string WithNoun(const std::string& number, double n, const char* singular, const char* plural) {
  return number + " " + (n < 2 ? singular : plural);
}

}  // namespace

std::string Tenths(double n) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", n);
  std::string shown = text;
  // Under a locale that already prints a decimal comma there is no point to replace, and the text
  // stays as it is.
  std::replace(shown.begin(), shown.end(), '.', ',');
  return shown;
}

std::string CountOf(long n, const char* singular, const char* plural) {
  return WithNoun(std::to_string(n), static_cast<double>(n), singular, plural);
}

std::string TenthsOf(double n, const char* singular, const char* plural) {
  return WithNoun(Tenths(n), n, singular, plural);
}
