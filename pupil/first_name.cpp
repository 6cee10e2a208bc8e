#include "pupil/first_name.h"

#include <algorithm>
#include <iterator>

namespace {

// é è ê ë à â ä ç î ï ô ö ù û ü ÿ É Ç Ä Ö Ü: Ø, Œ or Ñ have no byte there, and the
// code page's other letters (å, æ, ì...) are no French name's.
constexpr uint8_t AccentedLetters[] = {0x82, 0x8A, 0x88, 0x89, 0x85, 0x83, 0x84, 0x87, 0x8C, 0x8B, 0x93,
                                       0x94, 0x97, 0x96, 0x81, 0x98, 0x90, 0x80, 0x8E, 0x99, 0x9A};

constexpr uint8_t EnterKey = 13;
constexpr uint8_t BackspaceKey = 8;

}  // namespace

bool IsNameLetter(uint8_t byte) {
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
  return std::find(std::begin(AccentedLetters), std::end(AccentedLetters), byte) != std::end(AccentedLetters);
}

bool NameKeyAccepted(uint8_t key, bool firstKey) {
  if (IsNameLetter(key)) return true;
  if (firstKey) return false;
  return key == EnterKey || key == BackspaceKey || key == ' ' || key == '-';
}

std::string FirstNameFromText(std::string_view cp437) {
  std::string name;
  for (const char ch : cp437) {
    const auto key = static_cast<uint8_t>(ch);
    if (key == EnterKey || key == BackspaceKey || !NameKeyAccepted(key, name.empty())) continue;
    if (name.size() < FirstNameCells) name.push_back(ch);
  }
  return name;
}

bool IsFirstName(std::string_view cp437) {
  if (cp437.empty()) return false;
  return std::all_of(cp437.begin(), cp437.end(), [](char ch) {
    const auto byte = static_cast<uint8_t>(ch);
    return IsNameLetter(byte) || byte == ' ' || byte == '-';
  });
}
