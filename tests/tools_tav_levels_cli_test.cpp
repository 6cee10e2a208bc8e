// The tav-levels command: building, checking and drawing level files, and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "objects/level_file.h"
#include "support/headless.h"
#include "tests/tools_tav_levels_models.h"
#include "tests/tools_tav_levels_tool.h"

namespace {

// Each test works in a folder of its own: RunTool runs the command there, and the test reads its
// messages from out.txt and err.txt and its level from the file named in the arguments. This one
// takes a level through its whole life: built from two models, accepted by check, then drawn as a
// sheet.
TEST(TavLevelsCommand, BuildsOneRecordPerModelInOrder) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build OUT.NBR '" + Models + "02_equerre.stl' '" + Models + "05_butee.stl'"), 0)
      << ReadWholeFile(folder + "/err.txt");
  // A level is its records end to end, with no header or trailer: two objects make exactly 9696
  // bytes.
  EXPECT_EQ(std::filesystem::file_size(folder + "/OUT.NBR"), 2u * 4848u);
  // Nothing under the temporary name may remain beside the finished level.
  EXPECT_FALSE(std::filesystem::exists(folder + "/OUT.NBR.tmp"));
  EXPECT_EQ(RunTool(folder, "check OUT.NBR"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(RunTool(folder, "sheet OUT.NBR out.png"), 0) << ReadWholeFile(folder + "/err.txt");
  // The PNG signature starts with a non-ASCII byte, so the three letters are read from offset 1.
  EXPECT_EQ(ReadWholeFile(folder + "/out.png").substr(1, 3), "PNG");
}

// A teacher trying one model reads French: "1 objet", a decimal comma, the plural from 2.
TEST(TavLevelsCommand, OneObjectIsToldInFrench) {
  // The whole of out.txt is compared for build and check, so one extra word or line fails the
  // test, and each run must leave only its own output there. Zero takes the singular in French,
  // hence "0 avertissement" and "0,0 oblique ou courbe".
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build ONE.NBR '" + Models + "02_equerre.stl'"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(ReadWholeFile(folder + "/out.txt"), "ONE.NBR : 1 objet\n");
  ASSERT_EQ(RunTool(folder, "check ONE.NBR"), 0);
  EXPECT_EQ(ReadWholeFile(folder + "/out.txt"), "ONE.NBR : 1 objet, aucun problème, 0 avertissement\n");
  ASSERT_EQ(RunTool(folder, "figures ONE.NBR"), 0);
  const std::string figures = ReadWholeFile(folder + "/out.txt");
  EXPECT_NE(figures.find("ONE.NBR : 1 objet, par objet 30,0 traits visibles, 2,0 cachés, 0,0 oblique ou courbe\n"),
            std::string::npos)
      << figures;
}

TEST(TavLevelsCommand, BadModelsLeaveNoFileAndNameTheProblem) {
  const std::string folder = TempFolder();
  // A single triangle: none of its three edges is shared with another facet, so the surface is not
  // closed.
  const std::string cube = "solid c\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                           "   vertex 0 1 0\n  endloop\n endfacet\nendsolid c\n";
  WriteWholeFile(folder + "/open.stl", cube);
  // The first 700 bytes of a sound model, so that reading starts well and runs out of data.
  WriteWholeFile(folder + "/cut.stl", ReadWholeFile(Models + "02_equerre.stl").substr(0, 700));
  const std::string oldLevel(4848, 'o');  // a record's size: a level the build may replace
  WriteWholeFile(folder + "/OUT.NBR", oldLevel);
  struct Case { const char* model; const char* says; };
  const Case cases[] = {{"missing.stl", "missing.stl : fichier introuvable"},
                        {"open.stl", "open.stl : "},
                        {"cut.stl", "cut.stl : fichier STL tronqué"}};
  // The sound model comes first in each build, so the failure is met with one model already good.
  // The old level must still survive byte for byte, which shows that nothing is written over it
  // before all the models are accepted.
  for (const Case& c : cases) {
    EXPECT_NE(RunTool(folder, std::string("build OUT.NBR '") + Models + "05_butee.stl' " + c.model), 0);
    EXPECT_NE(ReadWholeFile(folder + "/err.txt").find(c.says), std::string::npos) << ReadWholeFile(folder + "/err.txt");
    EXPECT_EQ(ReadWholeFile(folder + "/OUT.NBR"), oldLevel) << "a refused build keeps the old file";
    EXPECT_FALSE(std::filesystem::exists(folder + "/OUT.NBR.tmp"));
  }
}

// Builds a sound level of two objects, then damages one drawing of its second record per case and
// expects check to name that object and drawing. The records start at multiples of 4848, so offset
// 4848 is "objet 2".
TEST(TavLevelsCommand, CheckNamesTheObjectAndTheDrawing) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build GOOD.NBR '" + Models + "02_equerre.stl' '" + Models + "05_butee.stl'"), 0);
  std::string bytes = ReadWholeFile(folder + "/GOOD.NBR");
  ObjectRecordType record;
  DecodeObjectRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + 4848, record);
  // A hidden of -1 leaves the drawing's own count as it is; the code is written in every case.
  struct Case { const char* name; int drawing; int16_t code; int16_t hidden; std::string says; };
  // Drawing 4 given the code of Face leaves the level without its Gauche view. The other two cases
  // change the count of hidden lines: 60 in drawing 5, and 3 in a perspective, which may have
  // none.
  const Case cases[] = {
      {"CODE.NBR", 4, ViewFace, -1, "objet 2, la vue de Gauche manque"},
      {"COUNT.NBR", 5, ViewDessus, 60, "objet 2, dessin 5"},
      {"PERSP.NBR", 1, 0, 3, "objet 2, perspective : une perspective n'a pas de traits cachés"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, as for the bytes below, so that one damage does not carry over
    // into the next and hide which one check reported.
    ObjectRecordType damaged = record;
    damaged.drawing[c.drawing].viewCode = c.code;
    if (c.hidden >= 0) damaged.drawing[c.drawing].hiddenCount = c.hidden;
    std::string out = bytes;
    EncodeObjectRecord(damaged, reinterpret_cast<uint8_t*>(out.data()) + 4848);
    WriteWholeFile(folder + "/" + c.name, out);
    EXPECT_EQ(RunTool(folder, std::string("check ") + c.name), 1) << c.name;
    EXPECT_NE(ReadWholeFile(folder + "/err.txt").find(c.says), std::string::npos) << ReadWholeFile(folder + "/err.txt");
  }
  // Three bytes past the second record: 9699 is no multiple of 4848, so the file ends inside a
  // third one.
  WriteWholeFile(folder + "/SHORT.NBR", bytes + "abc");
  EXPECT_EQ(RunTool(folder, "check SHORT.NBR"), 1);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("fin de fichier incomplète"), std::string::npos);
}

// Whatever its shape and its unit, a model that builds gives a level that check accepts:
// build runs the same checks on what it writes.
TEST(TavLevelsCommand, BuildWritesOnlyWhatCheckAccepts) {
  const std::string folder = TempFolder();
  struct Case { const char* name; Vec3 by; };
  // The factors apply to x, y and z. The first four change the proportions, the two with equal
  // factors change only the unit, and the last does both.
  const Case cases[] = {{"haut", {1, 1, 5}},      {"profond", {1, 6, 1}},          {"plat", {1, 1, 0.2}},
                        {"long", {6, 1, 1}},      {"micrometres", {1e3, 1e3, 1e3}}, {"metres", {1e-3, 1e-3, 1e-3}},
                        {"grand", {1e3, 1e3, 5e3}}};
  for (const Case& c : cases) {
    WriteWholeFile(folder + "/" + c.name + ".stl", models::BinaryStl(models::Stretched(models::SteppedBar(), c.by)));
    const std::string level = std::string(c.name) + ".NBR";
    const std::string build = "build " + level + " " + c.name + ".stl";
    EXPECT_EQ(RunTool(folder, build), 0) << c.name << "\n" << ReadWholeFile(folder + "/err.txt");
    EXPECT_EQ(RunTool(folder, "check " + level), 0) << c.name << "\n" << ReadWholeFile(folder + "/err.txt");
  }
  // Fifty times flatter than "plat", which builds: here the height is refused, and no level may be
  // left behind.
  WriteWholeFile(folder + "/mince.stl", models::AsciiStl(models::Stretched(models::SteppedBar(), {1, 1, 0.004})));
  EXPECT_EQ(RunTool(folder, "build MINCE.NBR mince.stl"), 1);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("mince.stl : modèle trop mince : hauteur"), std::string::npos)
      << ReadWholeFile(folder + "/err.txt");
  EXPECT_FALSE(std::filesystem::exists(folder + "/MINCE.NBR"));
}

// An assembly exported as several solids is one model: all of it is drawn.
TEST(TavLevelsCommand, EverySolidOfAModelIsBuiltOrRefused) {
  const std::string folder = TempFolder();
  const std::vector<StlTriangle> bar = models::SteppedBar();
  // The cut falls in the middle of the facet list, whatever the shape there, and the two parts are
  // written as two solids one after the other in the same file.
  const size_t half = bar.size() / 2;
  WriteWholeFile(folder + "/one.stl", models::AsciiStl(bar));
  WriteWholeFile(folder + "/split.stl", models::AsciiStl({bar.begin(), bar.begin() + half}) +
                                            models::AsciiStl({bar.begin() + half, bar.end()}));
  ASSERT_EQ(RunTool(folder, "build ONE.NBR one.stl"), 0) << ReadWholeFile(folder + "/err.txt");
  ASSERT_EQ(RunTool(folder, "build SPLIT.NBR split.stl"), 0) << ReadWholeFile(folder + "/err.txt");
  // Equal bytes show that the facets of both solids are joined before anything is drawn, and that
  // the split leaves no trace in the record.
  EXPECT_EQ(ReadWholeFile(folder + "/SPLIT.NBR"), ReadWholeFile(folder + "/ONE.NBR"));
  // Two bars side by side: the second must not be dropped for the first to build alone.
  std::vector<StlTriangle> beside = bar;
  // The copy is moved 100 along x; the first bar stays where it was.
  for (StlTriangle& t : beside)
    for (Vec3& p : t.v) p.x += 100;
  WriteWholeFile(folder + "/pair.stl", models::AsciiStl(bar) + models::AsciiStl(beside));
  // Apart, they are drawn with the pen lifted between them.
  ASSERT_EQ(RunTool(folder, "build PAIR.NBR pair.stl"), 0) << ReadWholeFile(folder + "/err.txt");
  const std::string pair = ReadWholeFile(folder + "/PAIR.NBR");
  // One record, not two: the solids of a file make a single object.
  ASSERT_EQ(pair.size(), 4848u);
  ObjectRecordType record;
  DecodeObjectRecord(reinterpret_cast<const uint8_t*>(pair.data()), record);
  int penUps = 0;
  // Points are numbered from 1 to visibleCount, and a pen-up takes a place among them. Two
  // outlines need one pen-up between them; a dropped second bar would give none.
  for (int j = 1; j <= record.drawing[2].visibleCount; ++j) penUps += IsPenUp(record.drawing[2].visible[j]);
  EXPECT_EQ(penUps, 1) << "Face: two outlines";
}

// The phrases are searched for word for word, so a changed limit or a reworded help text must be
// changed here too.
TEST(TavLevelsCommand, HelpStatesTheBoundsOfItsInputs) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "--help"), 0);
  const std::string help = ReadWholeFile(folder + "/out.txt");
  for (const char* says : {"un modèle de 64 Mo au plus", "un niveau de 1000 objets au plus", "ne remplace jamais une entrée"})
    EXPECT_NE(help.find(says), std::string::npos) << says;
}

// Every bundled level is full, and every line of it readable: no problem, no warning.
TEST(TavLevelsCommand, BundledLevelsPassTheChecks) {
  for (int level = 1; level <= 4; ++level) {
    // The levels are read from the build folder, so they must have been generated before this test
    // runs.
    const std::string file = std::string(TAV_BUILD_DIR) + "/levels/TAV" + std::to_string(level) + ".NBR";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(std::filesystem::file_size(file), 20u * 4848u) << file;
    const std::string folder = TempFolder();
    EXPECT_EQ(RunTool(folder, "check '" + file + "'"), 0) << ReadWholeFile(folder + "/err.txt");
    // Stricter than the exit code: check must also have written nothing at all to err.txt.
    EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "") << file;
  }
}

// Each level asks more of the pupil than the one before: more lines to match in all,
// and at least as many hidden or slanted ones.
TEST(TavLevelsCommand, BundledLevelsGrowHarder) {
  struct Means { double visible = 0, hidden = 0, slanted = 0; };
  // Indexed by level number, 1 to 4; entry 0 stays unused.
  Means means[5];
  for (int level = 1; level <= 4; ++level) {
    const std::string folder = TempFolder();
    const std::string file = std::string(TAV_BUILD_DIR) + "/levels/TAV" + std::to_string(level) + ".NBR";
    ASSERT_EQ(RunTool(folder, "figures '" + file + "'"), 0) << ReadWholeFile(folder + "/err.txt");
    std::string out = ReadWholeFile(folder + "/out.txt");
    // The plural is part of the text searched for, so a level of one object would not match.
    // Everything after this point is parsed.
    const size_t at = out.find("objets, par objet ");
    ASSERT_NE(at, std::string::npos) << out;
    // Decimal commas, read with the C library's point.
    for (size_t i = at + 1; i + 1 < out.size(); ++i)
      if (out[i] == ',' && std::isdigit(static_cast<unsigned char>(out[i - 1])) != 0) out[i] = '.';
    Means& m = means[level];
    // Only commas that follow a digit have become points: "30,0 traits visibles, 2,0 cachés" now
    // reads "30.0 traits visibles, 2.0 cachés", and the commas between the figures still guide the
    // format. The starred field skips the accented word up to its comma and is not counted, hence
    // 3 conversions.
    ASSERT_EQ(std::sscanf(out.c_str() + at, "objets, par objet %lf traits visibles, %lf %*[^,], %lf", &m.visible,
                          &m.hidden, &m.slanted),
              3)
        << out.substr(at);
  }
  // Starts at 2, since each level is compared with the one before it. The total must grow
  // strictly, while hidden and slanted lines together may stay equal.
  for (int level = 2; level <= 4; ++level) {
    const Means &easier = means[level - 1], &harder = means[level];
    EXPECT_GT(harder.visible + harder.hidden, easier.visible + easier.hidden) << "level " << level;
    EXPECT_GE(harder.hidden + harder.slanted, easier.hidden + easier.slanted) << "level " << level;
  }
  EXPECT_EQ(means[1].slanted, 0) << "level 1 draws only level and upright lines";
  EXPECT_GT(means[3].slanted, means[2].slanted) << "level 3 brings slanted and curved lines";
  // A margin and not just an increase: with a mean of 4 hidden lines in level 3, level 4 would
  // need more than 6.
  EXPECT_GT(means[4].hidden, 1.5 * means[3].hidden) << "level 4 hides its details";
}

}  // namespace
