// Cale de réglage : entaille sur l'arête avant du dessus, rainure dessous de l'avant à l'arrière.
include <../atelier.scad>
difference() {
  cube([50, 52, 25]);
  translate([-e, -e, 15]) cube([50 + 2 * e, 14 + e, 10 + e]);
  translate([30, -e, -e]) cube([12, 52 + 2 * e, 8 + e]);
}
