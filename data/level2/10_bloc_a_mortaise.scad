// Bloc à mortaise : mortaise ouverte à l'avant et en haut, feuillure à gauche.
include <../atelier.scad>
difference() {
  cube([60, 32, 30]);
  translate([20, -e, 10]) cube([15, 20 + e, 20 + e]);
  translate([-e, -e, 20]) cube([10 + e, 32 + 2 * e, 10 + e]);
}
