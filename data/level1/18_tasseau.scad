// Tasseau : barre à épaulement, plus haute à gauche, plus étroite à droite.
include <../atelier.scad>
union() {
  cube([60, 20, 20]);
  cube([25, 35, 35]);
}
