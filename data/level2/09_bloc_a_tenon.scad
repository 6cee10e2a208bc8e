// Bloc à tenon : tenon décalé à droite, entaille dessous à gauche.
include <../atelier.scad>
difference() {
  union() {
    cube([40, 40, 30]);
    translate([40, 10, 0]) cube([18, 16, 15]);
  }
  translate([-e, -e, -e]) cube([12 + e, 40 + 2 * e, 8 + e]);
}
