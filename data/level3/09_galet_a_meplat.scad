// Galet à méplat : cylindre à méplat avant et rainure d'entraînement sur le dessus.
include <../atelier.scad>
$fn = 32;
difference() {
  cylinder(r = 22, h = 30);
  translate([-30, -30, -e]) cube([60, 14, 30 + 2 * e]);
  translate([8, -30, 20]) cube([30, 60, 10 + e]);
}
