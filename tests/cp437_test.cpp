/*
 * Checks the conversion between UTF-8 and code page 437 in both directions, including characters
 * that have no place in the code page.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"

TEST(Cp437, FrenchLettersTakeTheirCodePageBytes) {
  struct Case {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"é", "\x82"}, {"à", "\x85"}, {"è", "\x8A"}, {"ê", "\x88"}, {"î", "\x8C"},
      {"ç", "\x87"}, {"â", "\x83"}, {"ô", "\x93"}, {"û", "\x96"}, {"ù", "\x97"},
      {"ë", "\x89"}, {"ï", "\x8B"}, {"°", "\xF8"}, {"─", "\xC4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, RoundTripKeepsTheText) {
  const std::string text = "Vue d'Arrière : Très bien ! Réfère-toi à ça.";
  EXPECT_EQ(Utf8(Cp(text)), text);
  // Plain ASCII keeps one byte per letter, while é shrinks from two bytes to one.
  EXPECT_EQ(Cp("Quit").size(), 4u);
}

TEST(Cp437, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Cp("€"), "?");
  // C3 opens a two-byte sequence, and here its second byte is absent.
  EXPECT_EQ(Cp("\xC3"), "?");  // a cut sequence
}
