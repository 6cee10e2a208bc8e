// Bride en escalier : deux gradins dans deux directions.
include <../atelier.scad>
union() {
  cube([50, 56, 12]);
  cube([34, 38, 24]);
  cube([18, 20, 36]);
}
