// Coulisse à rainure étagée : rainure large sur une rainure étroite, de l'avant à
// l'arrière ; feuillure sous l'arête gauche.
include <../atelier.scad>
difference() {
  cube([64, 36, 30]);
  translate([18, -e, 20]) cube([28, 36 + 2 * e, 10 + e]);
  translate([26, -e, 12]) cube([12, 36 + 2 * e, 8 + e]);
  translate([-e, -e, -e]) cube([10 + e, 36 + 2 * e, 7 + e]);
}
