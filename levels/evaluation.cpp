/*
 * Picks a sentence by score; each bound belongs to the band above, so 25.0 gets the second
 * sentence.
 */
#include "levels/evaluation.h"

#include "platform/cp437.h"

std::string EvaluationFor(double score) {
  if (score < 25.0) return Cp("      Tu dois t'améliorer!");
  if (score < 45.0) return Cp("Pas trop mauvais. Prends courage ...");
  if (score < 65.0) return Cp(" Assez bien. Ne perds pas de temps.");
  if (score < 90.0) return Cp("     Bon travail. Continue ...");
  return Cp("           Très bien !");
}
