// Fourche : fente large ouverte en haut, feuillure arrière dessous.
include <../atelier.scad>
difference() {
  cube([60, 30, 40]);
  translate([18, -e, 15]) cube([16, 30 + 2 * e, 25 + e]);
  translate([-e, 22, -e]) cube([60 + 2 * e, 8 + e, 8 + e]);
}
