// Poteau à embase : poteau haut et mince au coin arrière gauche d'une embase basse.
include <../atelier.scad>
union() {
  cube([44, 36, 10]);
  translate([0, 20, 0]) cube([18, 16, 60]);
}
