// Bloc à coin abattu : le coin avant droit du dessus coupé par un plan incliné dans deux
// directions, qui laisse une face triangulaire ; feuillure arrière dessous, entaille en
// haut à gauche.
include <../atelier.scad>
// Le plan passe par (36, 0, 34), (56, 18, 34) et (56, 0, 14).
normale = [360, -400, 360];
difference() {
  cube([56, 40, 34]);
  translate([36, 0, 34])
    rotate(a = acos(normale[2] / norm(normale)), v = cross([0, 0, 1], normale))
      translate([-100, -100, 0]) cube(200);
  translate([-e, 30, -e]) cube([56 + 2 * e, 10 + e, 8 + e]);
  translate([-e, -e, 24]) cube([14 + e, 40 + 2 * e, 10 + e]);
}
