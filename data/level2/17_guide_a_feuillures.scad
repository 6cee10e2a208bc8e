// Guide à feuillures : deux feuillures opposées, l'une dessus à gauche, l'autre dessous à droite.
include <../atelier.scad>
difference() {
  cube([70, 34, 30]);
  translate([-e, -e, 18]) cube([15 + e, 34 + 2 * e, 12 + e]);
  translate([50, -e, -e]) cube([20 + e, 34 + 2 * e, 10 + e]);
  translate([27, 22, 18]) cube([15, 12 + e, 12 + e]);
}
