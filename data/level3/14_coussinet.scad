// Coussinet : demi-coussinet à berceau, chanfreins aux arêtes avant du dessus.
include <../atelier.scad>
$fn = 48;
difference() {
  profil_xz([[0,0],[60,0],[60,26],[54,32],[6,32],[0,26]], 35);
  translate([30, -e, 32]) rotate([-90, 0, 0]) cylinder(r = 14, h = 35 + 2 * e);
  translate([-e, 25, -e]) cube([60 + 2 * e, 10 + e, 8 + e]);
}
