// Semelle à rainures : rainure borgne dessus ouverte à gauche, rainure borgne dessous ouverte à l'avant.
include <../atelier.scad>
difference() {
  cube([60, 45, 15]);
  translate([-e, 18, 9]) cube([35 + e, 9, 6 + e]);
  translate([26, -e, -e]) cube([8, 28 + e, 6 + e]);
}
