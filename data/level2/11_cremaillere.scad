// Crémaillère : dents droites sur le dessus, dos entaillé à l'arrière.
include <../atelier.scad>
difference() {
  cube([64, 30, 25]);
  for (x = [8, 24, 40, 56]) translate([x, -e, 15]) cube([8, 30 + 2 * e, 10 + e]);
  translate([-e, 22, -e]) cube([64 + 2 * e, 8 + e, 6 + e]);
}
