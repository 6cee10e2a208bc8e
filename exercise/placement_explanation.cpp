#include "exercise/placement_explanation.h"

namespace {

// Code page 437 has no "œ": the pupil reads "oeil", as the school's typewriters wrote it.
struct ViewWords {
  const char* name;   // after "la vue "
  const char* eye;    // after "l'oeil regarde la pièce "
  const char* where;  // the place in the layout: the view lies on the side opposite the eye
};

const ViewWords Words[8] = {
    {"", "", ""},
    {"", "", ""},
    {"de Face", "de face", "au centre"},
    {"de Droite", "depuis sa droite", "à gauche de la vue de Face"},
    {"de Gauche", "depuis sa gauche", "à droite de la vue de Face"},
    {"de Dessus", "d'en haut", "au-dessous de la vue de Face"},
    {"de Dessous", "d'en bas", "au-dessus de la vue de Face"},
    {"d'Arrière", "depuis l'arrière", "à droite de la vue de Gauche"},
};

bool IsViewCode(int16_t code) { return code >= 2 && code <= 7; }

}  // namespace

std::string HeldViewSentence(int16_t viewCode) {
  if (!IsViewCode(viewCode)) return {};
  const ViewWords& w = Words[viewCode];
  return std::string("Tu tiens la vue ") + w.name + " : l'oeil regarde la pièce " + w.eye +
         ", et en disposition européenne cette vue se dessine " + w.where + ".";
}

std::string ChosenPlaceSentence(int16_t placeCode) {
  if (!IsViewCode(placeCode)) return {};
  const ViewWords& w = Words[placeCode];
  return std::string("La place que tu as choisie, ") + w.where + ", reçoit la vue " + w.name +
         ", celle où l'oeil regarde la pièce " + w.eye + ".";
}
