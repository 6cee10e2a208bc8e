// Cale de réglage : entaille sur l'arête avant du dessus, rainure dessous de l'avant à l'arrière.
include <../atelier.scad>
difference() {
  cube([60, 40, 25]);
  translate([-e, -e, 15]) cube([60 + 2 * e, 12 + e, 10 + e]);
  translate([35, -e, -e]) cube([12, 40 + 2 * e, 8 + e]);
}
