// Bloc à mortaise : mortaise traversante de l'avant à l'arrière, fermée dessus et
// dessous, feuillure à gauche.
include <../atelier.scad>
difference() {
  cube([60, 32, 30]);
  translate([20, -e, 8]) cube([15, 32 + 2 * e, 12]);
  translate([-e, -e, 20]) cube([10 + e, 32 + 2 * e, 10 + e]);
}
