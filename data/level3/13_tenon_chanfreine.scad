// Tenon chanfreiné : bloc à tenon chanfreiné sur le dessus, épaulement en bas, feuillure
// en haut à l'arrière du bloc.
include <../atelier.scad>
difference() {
  union() {
    cube([35, 40, 30]);
    translate([35, 8, 0]) profil_xz([[0,0],[25,0],[25,12],[18,20],[0,20]], 20);
  }
  translate([-e, 32, 22]) cube([35 + 2 * e, 8 + e, 8 + e]);
}
