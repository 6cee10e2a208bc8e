// Tasseau : barre à épaulement, plus haute à gauche, plus étroite à droite.
include <../atelier.scad>
union() {
  cube([64, 20, 18]);
  cube([24, 40, 30]);
}
