// Axe à méplat : cylindre couché de l'avant à l'arrière, méplat sur le dessus à l'avant,
// bout arrière fendu de haut en bas.
include <../atelier.scad>
$fn = 48;
difference() {
  translate([16, 0, 16]) rotate([-90, 0, 0]) cylinder(r = 16, h = 60);
  translate([-e, -e, 26]) cube([32 + 2 * e, 28 + e, 10]);
  translate([8, 44, -e]) cube([16, 16 + e, 32 + 2 * e]);
}
