// Té à goussets : semelle, aile arrière et deux goussets de tailles différentes, le grand
// à gauche, le petit à droite.
include <../atelier.scad>
union() {
  cube([64, 40, 10]);
  translate([0, 30, 0]) cube([64, 10, 44]);
  translate([10, 0, 0]) profil_yz([[4,10],[30,10],[30,40]], 8);
  translate([46, 0, 0]) profil_yz([[14,10],[30,10],[30,26]], 8);
}
