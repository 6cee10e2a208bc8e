// Bloc à gradins : gradins symétriques, gradin du haut entaillé à l'avant droit,
// entaille dessous à l'avant gauche, arrêtée avant l'arrière.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[60,0],[60,12],[48,12],[48,24],[36,24],[36,36],[24,36],[24,24],[12,24],[12,12],[0,12]], 40);
  translate([30, -e, 30]) cube([6 + e, 15 + e, 6 + e]);
  translate([-e, -e, -e]) cube([20 + e, 12 + e, 6 + e]);
}
