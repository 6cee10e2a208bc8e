// Semelle : plaque avec un bossage au coin avant gauche, percée d'un trou carré à droite.
include <../atelier.scad>
difference() {
  union() {
    cube([70, 34, 10]);
    cube([25, 18, 30]);
  }
  translate([44, 11, -e]) cube([12, 12, 10 + 2 * e]);
}
