// Guide à feuillures : deux feuillures opposées, l'une dessus à gauche, l'autre dessous à droite.
include <../atelier.scad>
difference() {
  cube([60, 40, 30]);
  translate([-e, -e, 18]) cube([15 + e, 40 + 2 * e, 12 + e]);
  translate([40, -e, -e]) cube([20 + e, 40 + 2 * e, 10 + e]);
  translate([25, 28, 18]) cube([15, 12 + e, 12 + e]);
}
