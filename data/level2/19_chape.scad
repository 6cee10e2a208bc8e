// Chape : bloc fendu, fente ouverte à droite et en haut, fond de fente au tiers de la hauteur.
include <../atelier.scad>
difference() {
  cube([50, 30, 44]);
  translate([14, 9, 16]) cube([36 + e, 12, 28 + e]);
}
