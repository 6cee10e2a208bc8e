// Semelle à rainures : rainure borgne dessus ouverte à gauche, rainure borgne dessous ouverte à l'avant.
include <../atelier.scad>
difference() {
  cube([60, 46, 22]);
  translate([-e, 16, 14]) cube([40 + e, 10, 8 + e]);
  translate([22, -e, -e]) cube([10, 34 + e, 7 + e]);
}
