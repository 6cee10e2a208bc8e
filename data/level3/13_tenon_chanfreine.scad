// Tenon chanfreiné : bloc à tenon chanfreiné sur le dessus, épaulement en bas.
include <../atelier.scad>
union() {
  cube([35, 40, 30]);
  translate([35, 8, 0]) profil_xz([[0,0],[25,0],[25,12],[18,20],[0,20]], 20);
}
