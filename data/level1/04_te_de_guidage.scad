// Té de guidage : semelle et nervure décalée, arrêtée avant l'arrière.
include <../atelier.scad>
union() {
  cube([60, 40, 10]);
  translate([20, 0, 0]) cube([12, 28, 32]);
}
