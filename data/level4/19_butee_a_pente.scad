// Butée à pente : dessus en pente vers l'avant, rainure borgne dessous ouverte à
// l'arrière, entaille en haut à droite à l'arrière.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[44,0],[44,36],[0,12]], 60);
  translate([24, 16, -e]) cube([12, 28 + e, 8 + e]);
  translate([46, 30, 24]) cube([14 + e, 14 + e, 12 + e]);
}
