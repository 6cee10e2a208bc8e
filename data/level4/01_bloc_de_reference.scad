// Bloc de référence : rainure borgne sur le dessus ouverte à droite, rainure borgne sur
// la face avant ouverte dessous, trou borgne dessus à gauche, dont le fond ne se voit
// qu'en traits cachés.
include <../atelier.scad>
$fn = 32;
difference() {
  cube([64, 34, 30]);
  translate([25, 12, 20]) cube([39 + e, 10, 10 + e]);
  translate([25, -e, -e]) cube([10, 6 + e, 14 + e]);
  translate([12, 17, 12]) cylinder(r = 5, h = 18 + e);
}
