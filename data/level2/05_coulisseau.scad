// Coulisseau : rainure de guidage dessous, fente ouverte à droite sur le dessus.
include <../atelier.scad>
difference() {
  cube([50, 40, 30]);
  translate([-e, 10, -e]) cube([50 + 2 * e, 16, 10 + e]);
  translate([30, 15, 15]) cube([20 + e, 10, 15 + e]);
}
