// Mors symétrique : rainure sur la face avant arrêtée à droite, rainure dessus arrêtée à gauche.
include <../atelier.scad>
difference() {
  cube([60, 30, 36]);
  translate([-e, -e, 12]) cube([45 + e, 6 + e, 6]);
  translate([15, 12, 30]) cube([45 + e, 6, 6 + e]);
}
