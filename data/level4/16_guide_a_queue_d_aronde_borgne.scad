// Guide à queue d'aronde borgne : queue d'aronde ouverte à l'avant et en haut, arrêtée
// avant l'arrière ; feuillure sous l'arête arrière.
include <../atelier.scad>
difference() {
  cube([60, 44, 30]);
  translate([0, 32, 0]) rotate([90, 0, 0])
    linear_extrude(32 + e) polygon([[24,30 + e],[36,30 + e],[42,14],[18,14]]);
  translate([-e, 36, -e]) cube([60 + 2 * e, 8 + e, 8 + e]);
}
