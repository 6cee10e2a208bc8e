// Arrêt : bloc en L vu de face, coin arrière droit abattu en escalier.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[60,0],[60,20],[25,20],[25,40],[0,40]], 52);
  translate([40, 34, 10]) cube([20 + e, 18 + e, 10 + e]);
}
