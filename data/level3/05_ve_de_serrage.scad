// Vé de serrage : vé décalé vers l'avant, feuillure à l'extrémité droite.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[45,0],[45,35],[34,35],[20,18],[6,35],[0,35]], 60);
  translate([50, -e, 25]) cube([10 + e, 45 + 2 * e, 10 + e]);
}
