// Cale pentée : rampe montant vers l'arrière, palier plat en haut, rainure dessous de
// l'avant à l'arrière.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[50,0],[50,35],[38,35],[0,12]], 60);
  translate([36, -e, -e]) cube([12, 50 + 2 * e, 6 + e]);
}
