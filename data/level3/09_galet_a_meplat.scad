// Galet à méplat : cylindre à méplat avant et entaille d'entraînement en haut à droite.
include <../atelier.scad>
$fn = 48;
difference() {
  cylinder(r = 22, h = 30);
  translate([-30, -30, -e]) cube([60, 12, 30 + 2 * e]);
  translate([16, -30, 20]) cube([30, 60, 10 + e]);
}
