// Support incliné : semelle et plateau incliné vers l'avant, rebord à droite.
include <../atelier.scad>
union() {
  profil_yz([[0,0],[40,0],[40,36],[0,14]], 60);
  translate([50, 0, 0]) cube([10, 40, 46]);
}
