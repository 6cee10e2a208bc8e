// Tasseau à feuillures : feuillure borgne dessus ouverte à gauche et à l'avant,
// feuillure borgne dessous ouverte à droite et à l'arrière.
include <../atelier.scad>
difference() {
  cube([70, 34, 28]);
  translate([-e, -e, 18]) cube([35 + e, 12 + e, 10 + e]);
  translate([35, 22, -e]) cube([35 + e, 12 + e, 10 + e]);
}
