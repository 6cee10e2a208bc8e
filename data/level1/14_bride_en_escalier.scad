// Bride en escalier : deux gradins dans deux directions.
include <../atelier.scad>
union() {
  cube([60, 45, 12]);
  cube([40, 30, 24]);
  cube([20, 15, 36]);
}
