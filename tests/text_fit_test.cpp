// Every text the program writes, with the style, the place and the room the screens give
// it: a pupil must be able to read each one whole, inside its panel, field or button.
// Positions are the screens' own, in pixels of the 640 x 480 mode.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"

namespace {

// size 0: the font at size 1, then the user size, as the screens set it.
struct Style {
  int font;
  int size;
  int multX = 1;
  int divX = 1;
  int multY = 1;
  int divY = 1;
};

constexpr Style Small4{SmallFont, 4};
constexpr Style Small5{SmallFont, 5};
constexpr Style Default1{DefaultFont, 1};
constexpr Style TitleLines{SmallFont, 0, 2, 1, 1, 1};
constexpr Style Title{SansSerifFont, 0, 4, 1, 4, 1};
constexpr Style Subtitle{SmallFont, 0, 2, 1, 2, 1};
constexpr Style IntroTitle{TriplexFont, 0, 4, 10, 3, 4};
constexpr Style IntroBody{SmallFont, 0, 3, 3, 4, 3};

// A line starts at (x, y), left and top justified, and must end by column `right` and,
// where something lies below it, by row `bottom`. A caption is centred by the box drawer
// in the box (x, y)-(right, bottom) and must stay inside its face.
enum class Kind { Line, Caption };
constexpr int Open = INT_MAX;  // nothing below the line to run into

struct Fit {
  const char* where;
  Style style;
  Kind kind;
  int x;
  int y;
  int right;
  int bottom;
  const char* text;
};

constexpr Kind L = Kind::Line;
constexpr Kind C = Kind::Caption;

// The dialogs stand at (215, 155), the end of work at (215, 115).
const Fit Texts[] = {
    // Exercise screen: labels 12 above their frames, the perspective words beside its frame.
    {"label", Small4, L, 119, 212, 217, 223, "Vue de Droite"},
    {"label", Small4, L, 239, 212, 337, 223, "Vue de Face"},
    {"label", Small4, L, 359, 212, 457, 223, "Vue de Gauche"},
    {"label", Small4, L, 479, 212, 577, 223, "Vue d'Arrière"},
    {"label", Small4, L, 239, 97, 337, 108, "Vue de Dessous"},
    {"label", Small4, L, 239, 327, 337, 338, "Vue de Dessus"},
    {"label", Small4, L, 186, 40, 387, Open, "Perspective"},
    {"label", Small4, L, 186, 50, 387, 108, " Cavalière"},
    {"button", Small4, C, 2, 2, 42, 26, "Quit"},
    {"button", Small4, C, 598, 2, 638, 26, "Aide"},
    // Hint line: the field (5, 460)-(479, 477), text from (10, 464).
    {"hint", Small4, L, 10, 464, 478, 476, "Ecris ton prénom et appuie sur la touche [ENTREE]"},
    {"hint", Small4, L, 10, 464, 478, 476, "Clique sur le bouton SUITE pour continuer."},
    {"hint", Small4, L, 10, 464, 478, 476, "Valide le bouton SUITE avec les flèches et la touche [ENTREE]"},
    {"hint", Small4, L, 10, 464, 478, 476, "Pour sélectionner une vue : clique avec la souris dans le cadre."},
    {"hint", Small4, L, 10, 464, 478, 476, "Pour sélectionner une vue : utilise les FLECHES, et la touche [ENTREE]"},
    {"hint", Small4, L, 10, 464, 478, 476, "Choisis le bon emplacement et appuie sur [ENTREE]"},
    {"hint", Small4, L, 10, 464, 478, 476, "Choisis le bon emplacement et clique avec la souris."},
    {"hint", Small4, L, 10, 464, 478, 476, "Pour revenir à l'exercice appuie sur la touche [ENTREE]"},
    {"hint", Small4, L, 10, 464, 478, 476, "Pour revenir à l'exercice clique avec la souris"},
    {"hint", Small4, L, 10, 464, 478, 476, "Choisis un niveau (ordre croissant de difficulté)."},
    // Level button, list rows and banner.
    {"level button", Small4, C, 43, 2, 133, 26, "Niveau "},
    {"level row", Small4, C, 44, 99, 132, 122, "Niveau 4"},
    {"banner", Default1, L, 411, 15, 475, 24, "Niveau 4"},
    // Points box at (500, 460): the label, then the points in 4 characters from 581.
    {"points box", Small5, L, 521, 462, 580, 477, "POINTS :"},
    {"points box", Small5, L, 581, 462, 629, 477, "-995"},
    // The glyph's blank last column may lie on the edge of the square (501, 461)-(509, 477).
    {"points box", Default1, L, 502, 465, 509, 476, "?"},
    // Score box at (475, 360): panel face to column 624, the field split at 545.
    {"score box", Small4, L, 486, 366, 624, 380, "Temps(mn) |   SCORE(%)"},
    {"score box", Small4, L, 506, 386, 544, 404, "99"},
    {"score box", Small4, L, 576, 386, 619, 404, "100"},
    {"score box", Small4, L, 480, 410, 624, Open, "Le SCORE (sur 100) dépend"},
    {"score box", Small4, L, 480, 420, 624, Open, "du nombre d'objets, du"},
    {"score box", Small4, L, 480, 430, 624, Open, "temps, et des mauvaises"},
    {"score box", Small4, L, 480, 440, 624, 459, "sélections."},
    // Promotion box: panel face to column 433, the OK button from row 240.
    {"promotion", Small4, L, 220, 190, 433, Open, "      Tu dois t'améliorer!"},
    {"promotion", Small4, L, 220, 190, 433, Open, "Pas trop mauvais. Prends courage ..."},
    {"promotion", Small4, L, 220, 190, 433, Open, " Assez bien. Ne perds pas de temps."},
    {"promotion", Small4, L, 220, 190, 433, Open, "     Bon travail. Continue ..."},
    {"promotion", Small4, L, 220, 190, 433, Open, "           Très bien !"},
    {"promotion", Small4, L, 230, 200, 433, Open, " Passage au niveau supérieur ..."},
    {"promotion", Small4, L, 230, 210, 433, Open, "Attention les points se comptent"},
    {"promotion", Small4, L, 230, 220, 433, 239, "par 20."},
    {"promotion", Default1, C, 218, 158, 432, 185, "   NIVEAU 4"},
    {"OK button", Small4, C, 295, 240, 345, 265, " OK"},
    // Results screen: panel face to column 459; the values, three characters right-aligned
    // at 438 and 440, start after column 410.
    {"results", Small5, L, 290, 119, 459, 178, "RESULTAT"},
    {"results", Small4, L, 229, 179, 410, Open, "POINTS                      :"},
    {"results", Small4, L, 229, 199, 410, Open, "Nombre de bonnes sélections :"},
    {"results", Small4, L, 229, 219, 410, Open, " ''  de mauvaises sélections :"},
    {"results", Small4, L, 229, 239, 410, Open, "SCORE (%)                   :"},
    {"results", Small4, L, 229, 259, 410, Open, "Nombre d'objets             :"},
    {"results", Small4, L, 239, 287, 459, Open, "Le SCORE est une évaluation ; il"},
    {"results", Small4, L, 229, 302, 459, Open, "se calcule sur le nombre d'objets"},
    {"results", Small4, L, 229, 317, 459, Open, "réalisés par rapport au temps, et"},
    {"results", Small4, L, 229, 332, 459, Open, "tient compte du niveau  ainsi que"},
    {"results", Small4, L, 229, 347, 459, 364, "du nombre de mauvaises sélections."},
    // Name box: the field from row 230, the key picture below it.
    {"name box", Small4, L, 225, 195, 433, 229, "       Ecris ton prénom."},
    {"name box", Default1, C, 218, 158, 432, 185, "   PRENOM"},
    {"name box", Small4, C, 300, 270, 360, 295, "Entrée"},
    // Dialogs: message lines from X + 10 (X + 20 for the end of work) to the panel face.
    {"quit", Small4, L, 225, 195, 433, 224, "         Quitter TAV ?"},
    {"quit", Default1, C, 218, 158, 432, 185, "Quitter Tav"},
    {"quit", Default1, C, 240, 225, 315, 245, " OK"},
    {"quit", Default1, C, 335, 225, 410, 245, " Annuler"},
    {"read error", Small4, L, 225, 200, 433, 239, "Le fichier TAV1.NBR est inexistant!"},
    {"read error", Default1, C, 218, 158, 432, 185, "ERREUR DE LECTURE"},
    {"end of work", Small4, L, 235, 155, 433, 174, "Le travail est terminé ! Bravo ..."},
    {"end of work", Default1, C, 218, 118, 432, 145, "   FIN"},
    {"warning", Small4, L, 225, 185, 433, Open, "  Plus de deux tentatives fausses."},
    {"warning", Small4, L, 225, 200, 433, Open, "         Réfléchis bien ... "},
    {"warning", Small4, L, 225, 215, 433, 232, "   La prochaine doit être bonne."},
    {"warning", Small4, L, 225, 185, 433, Open, "   Trop de mauvaises réponses !"},
    {"warning", Small4, L, 225, 200, 433, Open, "      Un effort, voyons ... "},
    {"warning", Small4, L, 225, 215, 433, 232, "        Tu dois trouver."},
    {"warning", Default1, C, 218, 158, 432, 185, " ATTENTION !"},
    {"warning", Small4, C, 295, 233, 345, 256, " OK"},
    // Title screen: inside the panel (100, 80)-(540, 400).
    {"title", Small4, C, 450, 360, 520, 380, "Suite >>"},
    {"title", TitleLines, L, 150, 320, 539, Open, "Exercices de dessin technique"},
    {"title", TitleLines, L, 150, 335, 539, Open, "Logiciel libre - équipe TAV"},
    {"title", TitleLines, L, 150, 350, 449, 399, "v 1.0 mars 95"},
    {"title", Title, L, 240, 100, 539, 249, "TAV"},
    {"title", Subtitle, L, 200, 250, 539, 319, "RECONNAISSANCE de VUES"},
    // Help page 1: insets to column 623, ending at rows 299 and 394.
    {"help 1", Default1, L, 428, 227, 631, 239, "VUES DANS LE DESORDRE"},
    {"help 1", Default1, L, 468, 307, 631, 319, "EXERCICE"},
    {"help 1", Small4, L, 423, 240, 623, Open, "Six  vues  représentent un objet"},
    {"help 1", Small4, L, 408, 255, 623, Open, "technique. Ces vues sont dessinées"},
    {"help 1", Small4, L, 408, 270, 623, Open, "dans  les  cadres  ci-dessus, leur"},
    {"help 1", Small4, L, 408, 285, 623, 299, "ordre varie  d'un objet à l'autre."},
    {"help 1", Small4, L, 423, 320, 623, Open, "Tu dois  reconnaître  une  vue,"},
    {"help 1", Small4, L, 403, 335, 623, Open, "la choisir en cliquant dessus avec"},
    {"help 1", Small4, L, 403, 350, 623, Open, "la souris, puis tu choisiras le cadre"},
    {"help 1", Small4, L, 403, 365, 623, 394, "correspondant au milieu de l'écran."},
    // Help page 2: insets to column 591, ending at rows 388 and 449.
    {"help 2", Default1, L, 365, 336, 599, 348, "VUES ORDONNEES"},
    {"help 2", Default1, L, 395, 396, 599, 408, "EXERCICE"},
    {"help 2", Small4, L, 265, 349, 591, Open, "La représentation d'un objet technique sur un plan se"},
    {"help 2", Small4, L, 265, 361, 591, Open, "fait  d'une manière complète en dessinant les six vues."},
    {"help 2", Small4, L, 265, 373, 591, 388, "Attention, il faut les disposer de la bonne façon."},
    {"help 2", Small4, L, 265, 409, 591, Open, "Après avoir choisi une vue dans les cadres ci-dessus"},
    {"help 2", Small4, L, 265, 421, 591, Open, "(la vue est entourée de rouge), choisis le bon empla-"},
    {"help 2", Small4, L, 265, 433, 591, 449, "cement en cliquant avec la souris."},
    // Perspective help: the inset (18, 263)-(166, 482), lines from x = 23.
    {"perspective", Default1, L, 48, 250, 173, 262, "PERSPECTIVE"},
    {"perspective", Small4, L, 23, 263, 165, Open, "L'objet est représenté"},
    {"perspective", Small4, L, 23, 273, 165, Open, "ici en trois dimensions."},
    {"perspective", Small4, L, 23, 283, 165, Open, "La  perspective  Cava-"},
    {"perspective", Small4, L, 23, 293, 165, Open, "lière est une  façon de"},
    {"perspective", Small4, L, 23, 303, 165, Open, "dessiner pour faire ap-"},
    {"perspective", Small4, L, 23, 313, 165, Open, "paraître  trois vues de"},
    {"perspective", Small4, L, 23, 323, 165, Open, "l'objet : vue de Face,"},
    {"perspective", Small4, L, 23, 333, 165, Open, "vue de Droite et vue de"},
    {"perspective", Small4, L, 23, 343, 165, Open, "Dessus. Les  dimensions"},
    {"perspective", Small4, L, 23, 353, 165, Open, "sur les  fuyantes  sont"},
    {"perspective", Small4, L, 23, 363, 165, Open, "divisées par deux."},
    {"perspective", Small4, L, 23, 373, 165, Open, "Réfère-toi  à  cette"},
    {"perspective", Small4, L, 23, 383, 165, Open, "perspective pour faire"},
    {"perspective", Small4, L, 23, 393, 165, Open, "correspondre  les vues"},
    {"perspective", Small4, L, 23, 403, 165, Open, "ci-contre.Tu peux faire"},
    {"perspective", Small4, L, 23, 413, 165, Open, "tourner l'objet ainsi"},
    {"perspective", Small4, L, 23, 423, 165, Open, "les vues de Gauche  et"},
    {"perspective", Small4, L, 23, 433, 165, Open, "de Dessous apparaîtront"},
    {"perspective", Small4, L, 23, 443, 165, 481, "(sauf au Niveau 4)."},
    // Introduction: the white panel to column 549, the body from row 90.
    {"introduction", IntroTitle, L, 280, 50, 549, 89, "Tav est un logiciel de reconnaissance de vue"},
    {"introduction", IntroBody, L, 300, 90, 549, Open, "Ce logiciel va t'aider à reconnaître"},
    {"introduction", IntroBody, L, 300, 100, 549, Open, "les six vues d'un objet."},
    {"introduction", IntroBody, L, 300, 135, 549, Open, "1   A partir d'une vue en perspective"},
    {"introduction", IntroBody, L, 325, 147, 549, Open, "de l'objet technique,"},
    {"introduction", IntroBody, L, 300, 217, 549, Open, "2   tu dois choisir une vue parmi les"},
    {"introduction", IntroBody, L, 325, 229, 549, Open, "six vues qui seront dessinées en haut"},
    {"introduction", IntroBody, L, 325, 241, 549, Open, "à droite de l'écran,"},
    {"introduction", IntroBody, L, 300, 316, 549, Open, "3   et la mettre au bon endroit."},
    {"introduction", IntroBody, L, 325, 328, 549, Open, "   Nous te rappelons la disposition"},
    {"introduction", IntroBody, L, 325, 340, 549, 359, "des vues en dessin technique:"},
    {"introduction", Small4, C, 350, 360, 405, 380, "Dessous"},
    {"introduction", Small4, C, 350, 410, 405, 430, "Dessus"},
    {"introduction", Small4, C, 290, 385, 345, 405, "Droite"},
    {"introduction", Small4, C, 350, 385, 405, 405, "Face"},
    {"introduction", Small4, C, 410, 385, 465, 405, "Gauche"},
    {"introduction", Small4, C, 470, 385, 525, 405, "Arrière"},
};

void Apply(const Style& s) {
  if (s.size != 0) {
    SetTextStyle(s.font, HorizDir, s.size);
    return;
  }
  SetTextStyle(s.font, HorizDir, 1);
  SetUserCharSize(s.multX, s.divX, s.multY, s.divY);
}

int RoundHalfAway(double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// What the box drawer does with a caption: centred, small-font captions 2 pixels higher.
std::string CaptionProblem(const Fit& f, int width, int height) {
  const int top = RoundHalfAway((f.y + f.bottom - height) / 2.0) - (f.style.font == SmallFont ? 2 : 0);
  if (width > f.right - f.x - 1) return "wider than the face of its box";
  if (top <= f.y || top + height >= f.bottom) return "higher than the face of its box";
  return "";
}

std::string LineProblem(const Fit& f, int width, int height) {
  if (f.x + width - 1 > f.right) return "runs " + std::to_string(f.x + width - 1 - f.right) + " pixels too far right";
  if (f.bottom != Open && f.y + height > f.bottom) return "runs into what lies below it";
  return "";
}

TEST(TextFit, EveryTextOfTheScreensFitsItsRoom) {
  OpenSurface(640, 480);
  for (const Fit& f : Texts) {
    Apply(f.style);
    const std::string text = Cp(f.text);
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    const std::string problem = f.kind == Kind::Caption ? CaptionProblem(f, width, height) : LineProblem(f, width, height);
    EXPECT_EQ(problem, "") << f.where << ": \"" << f.text << "\" (" << width << " x " << height << " at " << f.x
                           << ", " << f.y << ")";
  }
}

}  // namespace
