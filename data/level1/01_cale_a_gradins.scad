// Cale à gradins : trois marches montant vers l'arrière, la plus haute entaillée à
// droite.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[54,0],[54,42],[36,42],[36,28],[18,28],[18,14],[0,14]], 60);
  translate([40, 36 - e, 28]) cube([20 + e, 18 + 2 * e, 14 + e]);
}
