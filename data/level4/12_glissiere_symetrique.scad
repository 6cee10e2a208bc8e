// Glissière symétrique : queue d'aronde traversante, entaille borgne sous la semelle à l'avant.
include <../atelier.scad>
difference() {
  profil_xz([[0,0],[60,0],[60,30],[40,30],[44,16],[16,16],[20,30],[0,30]], 40);
  translate([25, -e, -e]) cube([10, 15 + e, 8 + e]);
  translate([52, 15, 20]) cube([8 + e, 10, 10 + e]);
}
