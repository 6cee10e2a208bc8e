// Tasseau à feuillures : feuillure borgne dessus ouverte à gauche et à l'avant,
// feuillure borgne dessous, plus courte, plus profonde et plus haute, ouverte à droite et
// à l'arrière : aucune vue ne répète le motif d'une autre.
include <../atelier.scad>
difference() {
  cube([70, 34, 28]);
  translate([-e, -e, 18]) cube([35 + e, 12 + e, 10 + e]);
  translate([50, 18, -e]) cube([20 + e, 16 + e, 12 + e]);
}
