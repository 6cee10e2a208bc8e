// Plaque à gorge : gorge transversale dessus, encoche d'angle à l'arrière gauche.
include <../atelier.scad>
difference() {
  cube([60, 45, 20]);
  translate([-e, 15, 12]) cube([60 + 2 * e, 10, 8 + e]);
  translate([-e, 32, -e]) cube([18 + e, 13 + e, 20 + 2 * e]);
}
