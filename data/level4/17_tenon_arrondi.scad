// Tenon arrondi : bout droit en demi-cercle, gradin en haut à l'avant gauche, rainure
// borgne dessous ouverte à l'avant, arrêtée avant l'arrière, qui ne se voit de dessus
// et de côté qu'en traits cachés.
include <../atelier.scad>
$fn = 48;
difference() {
  hull() {
    cube([40, 36, 28]);
    translate([40, 18, 0]) cylinder(r = 18, h = 28);
  }
  translate([-e, -e, 18]) cube([20 + e, 12 + e, 10 + e]);
  translate([26, -e, -e]) cube([12, 26 + e, 8 + e]);
}
