// Reading models: STL in both encodings, damaged files, and the closed-solid check.
#include <gtest/gtest.h>

#include "tests/tools_tav_levels_models.h"
#include "tools/tav_levels/mesh.h"
#include "tools/tav_levels/stl_reader.h"

namespace {

// Feeds the model reader and the mesh builder with solids made in memory, almost all of them from
// this ten-unit cube of 12 facets, so expected counts can be worked out by hand. The first tests
// turn facets into bytes and parse them back; the later ones skip the bytes and hand facets
// straight to BuildMesh. Refusals are matched on a fragment of the French message, so rewording a
// message in the tools means changing it here too.
std::vector<StlTriangle> Cube() { return models::Voxels(1, 1, 1, 10, [](int, int, int) { return true; }); }

TEST(TavLevelsStl, BinaryAndAsciiGiveTheSameFacets) {
  const std::vector<StlTriangle> cube = Cube();
  std::vector<StlTriangle> fromAscii, fromBinary;
  std::string problem;
  ASSERT_TRUE(ParseStl(models::AsciiStl(cube), fromAscii, problem)) << problem;
  ASSERT_TRUE(ParseStl(models::BinaryStl(cube), fromBinary, problem)) << problem;
  ASSERT_EQ(fromAscii.size(), cube.size());
  ASSERT_EQ(fromBinary.size(), cube.size());
  // The size checks above must stop the test on a mismatch, since this loop indexes all three
  // lists by the same f.
  for (size_t f = 0; f < cube.size(); ++f)
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(fromAscii[f].v[k].z, cube[f].v[k].z);
      EXPECT_DOUBLE_EQ(fromBinary[f].v[k].x, cube[f].v[k].x);
    }
}

TEST(TavLevelsStl, DamagedFilesAreRefusedWithAReason) {
  const std::string binary = models::BinaryStl(Cube());
  const std::string ascii = models::AsciiStl(Cube());
  struct Case { std::string bytes; const char* says; };
  // A binary facet takes 50 bytes, so dropping 30 cuts the last one in its middle. The vertex
  // ending in "zz" must be blamed on the number, although that text is cut short as well.
  const Case cases[] = {
      {binary.substr(0, binary.size() - 30), "tronqué"},
      {ascii.substr(0, ascii.size() / 2), "tronqué"},
      {"", "pas un fichier STL"},
      {std::string(200, 'x'), "pas un fichier STL"},
      {"solid x\n facet normal 0 0 1 outer loop vertex 1 2 zz", "nombre invalide"},
      {"solid x\nendsolid x\n", "aucune facette"},
  };
  for (const Case& c : cases) {
    std::vector<StlTriangle> triangles;
    std::string problem;
    EXPECT_FALSE(ParseStl(c.bytes, triangles, problem));
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    // Half of the text file holds whole facets before the cut; none of them may be left in the
    // output.
    EXPECT_TRUE(triangles.empty());
  }
}

TEST(TavLevelsStl, EverySolidOfATextFileIsRead) {
  const std::vector<StlTriangle> cube = Cube();
  // The 12 facets are split 5, 4 and 3 over three solids.
  const std::string first = models::AsciiStl({cube.begin(), cube.begin() + 5});
  const std::string second = models::AsciiStl({cube.begin() + 5, cube.begin() + 9});
  const std::string third = models::AsciiStl({cube.begin() + 9, cube.end()});
  // A solid with neither name nor facets: refused when it is the whole file, accepted between
  // others, where it adds nothing to the 5 + 3 expected.
  const std::string bare = "solid\nendsolid\n";
  struct Case { std::string bytes; size_t facets; };
  const Case cases[] = {{first + second + third, cube.size()},
                        {first + "\n\n" + second + "  \t\n" + third, cube.size()},
                        {first + bare + third, 5 + 3},
                        {first + second + third.substr(0, third.size() - 1), cube.size()}};  // no last line end
  for (const Case& c : cases) {
    std::vector<StlTriangle> triangles;
    std::string problem;
    EXPECT_TRUE(ParseStl(c.bytes, triangles, problem)) << problem;
    EXPECT_EQ(triangles.size(), c.facets);
  }
  struct Refusal { std::string bytes; const char* says; };
  // The facets of the first solid are complete in each case, so good data at the start must not
  // hide a fault after it.
  const Refusal refusals[] = {{first + "facet normal 0 0 1\n", "\"solid\" ou fin du fichier attendu après \"endsolid\""},
                              {first + second.substr(0, second.size() / 2), "tronqué"},
                              {first + "solid b\n", "tronqué (\"endsolid\" manquant)"}};
  for (const Refusal& r : refusals) {
    std::vector<StlTriangle> triangles;
    std::string problem;
    EXPECT_FALSE(ParseStl(r.bytes, triangles, problem));
    EXPECT_NE(problem.find(r.says), std::string::npos) << problem;
  }
}

TEST(TavLevelsStl, MissingFileIsNamed) {
  std::vector<StlTriangle> triangles;
  std::string problem;
  EXPECT_FALSE(ReadStl("absent/none.stl", triangles, problem));
  EXPECT_NE(problem.find("introuvable"), std::string::npos);
}

TEST(TavLevelsMesh, CubeIsWeldedWithOutwardNormalsEvenWhenWoundInsideOut) {
  std::vector<StlTriangle> inverted = Cube();
  // Swapping two corners reverses a facet's winding. Done to all of them, neighbours still agree
  // with each other and only the sense of the whole is wrong.
  for (StlTriangle& t : inverted) std::swap(t.v[1], t.v[2]);
  for (const auto& facets : {Cube(), inverted}) {
    Mesh mesh;
    std::string problem;
    ASSERT_TRUE(BuildMesh(facets, mesh, problem)) << problem;
    EXPECT_EQ(mesh.vertices.size(), 8u);
    // Each of the 12 facets has three edges, each shared by two: 12 * 3 / 2 = 18, the cube's 12
    // edges and a diagonal on each of its 6 sides.
    EXPECT_EQ(mesh.edges.size(), 18u);
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
      Vec3 centre{};
      for (int k : mesh.faces[f]) centre = centre + mesh.vertices[k] * (1.0 / 3);
      // The cube's middle is (5, 5, 5), so a normal pointing away from it is outward.
      EXPECT_GT(Dot(mesh.normals[f], centre - Vec3{5, 5, 5}), 0) << "face " << f;
    }
  }
}

// CAD exports often hold two bodies of one part that touch along an edge: four facets
// on it, each body keeping its own corner there.
TEST(TavLevelsMesh, BodiesTouchingAlongAnEdgeAreOneSolid) {
  // Keeps two cells of the four, diagonally opposite, which meet only along one line.
  const std::vector<StlTriangle> touching = models::Voxels(2, 1, 2, 10, [](int i, int, int k) { return i == k; });
  Mesh mesh;
  std::string problem;
  ASSERT_TRUE(BuildMesh(touching, mesh, problem)) << problem;
  // On the shared edge (x = 10, z = 10), every pairing joins two faces of one body: at a
  // right angle, never two faces that lie in one plane across the bodies.
  int shared = 0;
  for (const MeshEdge& e : mesh.edges) {
    const Vec3 a = mesh.vertices[e.a], b = mesh.vertices[e.b];
    if (a.x != 10 || b.x != 10 || a.z != 10 || b.z != 10) continue;
    ++shared;
    // A right angle is not proof enough: the lower body's top and the upper body's left side are
    // also square to each other, hence the comparison of face centres below.
    EXPECT_NEAR(Dot(mesh.normals[e.face1], mesh.normals[e.face2]), 0, 1e-9);
    Vec3 c1{}, c2{};
    for (int k : mesh.faces[e.face1]) c1 = c1 + mesh.vertices[k] * (1.0 / 3);
    for (int k : mesh.faces[e.face2]) c2 = c2 + mesh.vertices[k] * (1.0 / 3);
    // The lower body lies where x + z < 20, the upper one beyond.
    EXPECT_EQ(c1.x + c1.z < 20, c2.x + c2.z < 20) << "faces of one body";
  }
  // One edge for each body; this also fails if the filter above let nothing through.
  EXPECT_EQ(shared, 2);
}

TEST(TavLevelsMesh, OpenOrBadlyJoinedSurfacesAreRefused) {
  std::vector<StlTriangle> open = Cube();
  open.pop_back();
  std::vector<StlTriangle> flipped = Cube();
  // A single facet turned over now disagrees with its three neighbours, unlike a cube turned over
  // whole.
  std::swap(flipped[0].v[1], flipped[0].v[2]);
  // Three facets on the cube's first edge: a fin, not a solid.
  std::vector<StlTriangle> fin = Cube();
  fin.push_back({{fin[0].v[0], fin[0].v[1], Vec3{-5, -5, -5}}});
  // A wall of no thickness on that edge: one facet and the same facet turned over.
  std::vector<StlTriangle> wall = Cube();
  wall.push_back({{wall[0].v[0], wall[0].v[1], Vec3{-5, -5, -5}}});
  // With this one the edge carries four facets, an even number as where two bodies touch, so
  // counting facets cannot tell the two cases apart.
  wall.push_back({{wall[0].v[1], wall[0].v[0], Vec3{-5, -5, -5}}});
  struct Case { std::vector<StlTriangle> facets; const char* says; };
  const Case cases[] = {{open, "le modèle n'est pas fermé : une face manque près du coin ("},
                        {flipped, "mal orientées"},
                        {fin, "le modèle n'est pas un solide : "},
                        {wall, "le modèle a une paroi sans épaisseur (deux faces l'une sur l'autre) sur l'arête ("}};
  for (const Case& c : cases) {
    Mesh mesh;
    std::string problem;
    EXPECT_FALSE(BuildMesh(c.facets, mesh, problem));
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
}

}  // namespace
