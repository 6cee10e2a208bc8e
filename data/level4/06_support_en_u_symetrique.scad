// Support en U symétrique : aile droite entaillée à l'avant, fond rainuré dessous depuis
// l'avant, arrêté avant l'arrière.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[60,0],[60,35],[48,35],[48,12],[12,12],[12,35],[0,35]], 40);
  translate([48 - e, -e, 22]) cube([12 + 2 * e, 15 + e, 13 + e]);
  translate([25, -e, -e]) cube([10, 20 + e, 6 + e]);
}
