// Semelle : plaque avec un bossage au coin avant gauche.
include <../atelier.scad>
union() {
  cube([60, 40, 10]);
  cube([25, 20, 30]);
}
