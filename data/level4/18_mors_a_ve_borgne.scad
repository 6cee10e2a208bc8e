// Mors à vé borgne : vé sur le dessus ouvert à gauche, arrêté avant la droite ; feuillure
// sous l'arête avant.
include <../atelier.scad>
difference() {
  cube([60, 40, 30]);
  translate([-e, 0, 0]) rotate([90, 0, 90])
    linear_extrude(46 + e) polygon([[14,30 + e],[34,30 + e],[24,16]]);
  translate([-e, -e, -e]) cube([60 + 2 * e, 8 + e, 10 + e]);
}
