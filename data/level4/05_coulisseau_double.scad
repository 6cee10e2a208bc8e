// Coulisseau double : rainure de guidage dessous, fente borgne dessus ouverte à droite.
include <../atelier.scad>
difference() {
  cube([60, 40, 30]);
  translate([-e, 14, -e]) cube([60 + 2 * e, 12, 8 + e]);
  translate([30, 16, 20]) cube([30 + e, 8, 10 + e]);
}
