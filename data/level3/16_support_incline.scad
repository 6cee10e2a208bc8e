// Support incliné : semelle et plateau incliné vers l'avant, rebord à droite fendu depuis
// le haut.
include <../atelier.scad>
difference() {
  union() {
    profil_yz([[0,0],[40,0],[40,36],[0,14]], 60);
    translate([50, 0, 0]) cube([10, 40, 46]);
  }
  translate([50 - e, 14, 30]) cube([10 + 2 * e, 12, 16 + e]);
}
