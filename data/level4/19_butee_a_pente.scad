// Butée à pente : dessus en pente vers l'avant, rainure borgne dessous ouverte à
// l'avant, entaille à droite dans le dos, sous la pente, qui la laisse entière.
include <../atelier.scad>
difference() {
  profil_yz([[0,0],[44,0],[44,36],[0,12]], 60);
  translate([24, -e, -e]) cube([12, 28 + e, 8 + e]);
  translate([46, 34, 8]) cube([14 + e, 10 + e, 12]);
}
