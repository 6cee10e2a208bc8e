// Cale en H : traverse fendue depuis l'avant, montant droit entaillé à l'arrière.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[12,0],[12,14],[48,14],[48,0],[60,0],[60,40],[48,40],[48,26],[12,26],[12,40],[0,40]], 32);
  translate([24, -e, 14 - e]) cube([12, 18 + e, 12 + 2 * e]);
  translate([48 - e, 22, 30]) cube([12 + 2 * e, 10 + e, 10 + e]);
}
