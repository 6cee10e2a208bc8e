// Coulisseau : rainure de guidage dessous, fente ouverte à droite sur le dessus.
include <../atelier.scad>
difference() {
  cube([56, 36, 32]);
  translate([-e, 6, -e]) cube([56 + 2 * e, 22, 10 + e]);
  translate([34, 12, 16]) cube([22 + e, 12, 16 + e]);
}
