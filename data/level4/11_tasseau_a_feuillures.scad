// Tasseau à feuillures : feuillure borgne dessus ouverte à gauche et à l'avant,
// feuillure borgne dessous ouverte à droite et à l'arrière.
include <../atelier.scad>
difference() {
  cube([60, 40, 30]);
  translate([-e, -e, 20]) cube([30 + e, 12 + e, 10 + e]);
  translate([30, 28, -e]) cube([30 + e, 12 + e, 10 + e]);
}
