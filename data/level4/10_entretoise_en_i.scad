// Entretoise en I : âme évidée au bout droit, aile du haut entaillée à l'avant gauche.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[40,0],[40,10],[26,10],[26,38],[40,38],[40,48],[0,48],[0,38],[14,38],[14,10],[0,10]], 60);
  translate([45, 14 - e, 18]) cube([15 + e, 12 + 2 * e, 12]);
  translate([-e, -e, 38 - e]) cube([15 + e, 10 + e, 10 + 2 * e]);
}
