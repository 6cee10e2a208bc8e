// Plaque à bout arrondi : extrémité droite en demi-cercle, lumière ouverte à gauche.
include <../atelier.scad>
$fn = 32;
difference() {
  hull() {
    cube([50, 40, 12]);
    translate([50, 20, 0]) cylinder(r = 20, h = 12);
  }
  translate([-e, 14, -e]) cube([30 + e, 12, 12 + 2 * e]);
  translate([-e, -e, 6]) cube([70 + 2 * e, 8 + e, 6 + e]);
}
