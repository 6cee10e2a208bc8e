// Semelle : plaque avec un bossage au coin avant gauche.
include <../atelier.scad>
union() {
  cube([70, 34, 10]);
  cube([25, 18, 30]);
}
