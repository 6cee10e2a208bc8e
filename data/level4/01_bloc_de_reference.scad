// Bloc de référence : rainure borgne sur le dessus ouverte à droite,
// rainure borgne sur la face avant ouverte dessous.
include <../atelier.scad>
difference() {
  cube([64, 34, 30]);
  translate([25, 12, 20]) cube([39 + e, 10, 10 + e]);
  translate([25, -e, -e]) cube([10, 6 + e, 14 + e]);
}
