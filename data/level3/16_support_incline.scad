// Support incliné : semelle et plateau incliné vers l'avant, rebord à droite.
include <../atelier.scad>
union() {
  profil_yz([[0,0],[45,0],[45,40],[0,15]], 60);
  translate([50, 0, 0]) cube([10, 45, 45]);
}
