// Entretoise en I : âme évidée au bout droit, aile du haut entaillée à l'avant gauche.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[40,0],[40,10],[26,10],[26,30],[40,30],[40,40],[0,40],[0,30],[14,30],[14,10],[0,10]], 60);
  translate([45, 14 - e, 16]) cube([15 + e, 12 + 2 * e, 8]);
  translate([-e, -e, 30 - e]) cube([15 + e, 10 + e, 10 + 2 * e]);
}
