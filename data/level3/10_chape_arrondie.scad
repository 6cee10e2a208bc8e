// Chape arrondie : tête en demi-cylindre, fente de chape ouverte en haut, décalée à droite,
// feuillure sous l'arête avant.
include <../atelier.scad>
$fn = 40;
difference() {
  union() {
    cube([50, 40, 25]);
    translate([0, 20, 25]) rotate([0, 90, 0]) cylinder(r = 20, h = 50);
  }
  translate([26, -e, 12]) cube([14, 40 + 2 * e, 40]);
  translate([-e, -e, -e]) cube([50 + 2 * e, 8 + e, 8 + e]);
}
