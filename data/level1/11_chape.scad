// Chape : bloc fendu, fente ouverte à droite et en haut.
include <../atelier.scad>
difference() {
  cube([50, 40, 40]);
  translate([12, 10, 15]) cube([38 + e, 16, 25 + e]);
}
