// Plaque à bout arrondi : extrémité droite en demi-cercle percée au centre, lumière
// ouverte à gauche, feuillure sur l'arête avant du dessus.
include <../atelier.scad>
$fn = 48;
difference() {
  hull() {
    cube([50, 40, 20]);
    translate([50, 20, 0]) cylinder(r = 20, h = 20);
  }
  translate([-e, 14, -e]) cube([30 + e, 12, 20 + 2 * e]);
  translate([-e, -e, 10]) cube([70 + 2 * e, 8 + e, 10 + e]);
  translate([50, 20, -e]) cylinder(r = 6, h = 20 + 2 * e);
}
