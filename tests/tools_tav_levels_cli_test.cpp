// The tav-levels command: building, checking and drawing level files, and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "objects/level_file.h"
#include "support/headless.h"

namespace {

const std::string Tool = std::string(TAV_BUILD_DIR) + "/tav-levels";
const std::string Models = std::string(TAV_SOURCE_DIR) + "/data/level1/";

int RunTool(const std::string& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder + "' && '" + Tool + "' " + arguments + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TavLevelsCommand, BuildsOneRecordPerModelInOrder) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build OUT.NBR '" + Models + "02_equerre.stl' '" + Models + "05_butee.stl'"), 0)
      << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(std::filesystem::file_size(folder + "/OUT.NBR"), 2u * 4848u);
  EXPECT_FALSE(std::filesystem::exists(folder + "/OUT.NBR.tmp"));
  EXPECT_EQ(RunTool(folder, "check OUT.NBR"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(RunTool(folder, "sheet OUT.NBR out.png"), 0) << ReadWholeFile(folder + "/err.txt");
  EXPECT_EQ(ReadWholeFile(folder + "/out.png").substr(1, 3), "PNG");
}

TEST(TavLevelsCommand, BadModelsLeaveNoFileAndNameTheProblem) {
  const std::string folder = TempFolder();
  const std::string cube = "solid c\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                           "   vertex 0 1 0\n  endloop\n endfacet\nendsolid c\n";
  WriteWholeFile(folder + "/open.stl", cube);
  WriteWholeFile(folder + "/cut.stl", ReadWholeFile(Models + "02_equerre.stl").substr(0, 700));
  WriteWholeFile(folder + "/OUT.NBR", "old level");
  struct Case { const char* model; const char* says; };
  const Case cases[] = {{"missing.stl", "missing.stl : fichier introuvable"},
                        {"open.stl", "open.stl : "},
                        {"cut.stl", "cut.stl : fichier STL tronqué"}};
  for (const Case& c : cases) {
    EXPECT_NE(RunTool(folder, std::string("build OUT.NBR '") + Models + "05_butee.stl' " + c.model), 0);
    EXPECT_NE(ReadWholeFile(folder + "/err.txt").find(c.says), std::string::npos) << ReadWholeFile(folder + "/err.txt");
    EXPECT_EQ(ReadWholeFile(folder + "/OUT.NBR"), "old level") << "a refused build keeps the old file";
    EXPECT_FALSE(std::filesystem::exists(folder + "/OUT.NBR.tmp"));
  }
}

TEST(TavLevelsCommand, CheckNamesTheObjectAndTheDrawing) {
  const std::string folder = TempFolder();
  ASSERT_EQ(RunTool(folder, "build GOOD.NBR '" + Models + "02_equerre.stl' '" + Models + "05_butee.stl'"), 0);
  std::string bytes = ReadWholeFile(folder + "/GOOD.NBR");
  ObjectRecordType record;
  DecodeObjectRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + 4848, record);
  struct Case { const char* name; int drawing; int16_t code; int16_t hidden; std::string says; };
  const Case cases[] = {
      {"CODE.NBR", 4, ViewFace, -1, "objet 2, la vue de Gauche manque"},
      {"COUNT.NBR", 5, ViewDessus, 60, "objet 2, dessin 5"},
      {"PERSP.NBR", 1, 0, 3, "objet 2, perspective : une perspective n'a pas de traits cachés"},
  };
  for (const Case& c : cases) {
    ObjectRecordType damaged = record;
    damaged.drawing[c.drawing].viewCode = c.code;
    if (c.hidden >= 0) damaged.drawing[c.drawing].hiddenCount = c.hidden;
    std::string out = bytes;
    EncodeObjectRecord(damaged, reinterpret_cast<uint8_t*>(out.data()) + 4848);
    WriteWholeFile(folder + "/" + c.name, out);
    EXPECT_EQ(RunTool(folder, std::string("check ") + c.name), 1) << c.name;
    EXPECT_NE(ReadWholeFile(folder + "/err.txt").find(c.says), std::string::npos) << ReadWholeFile(folder + "/err.txt");
  }
  WriteWholeFile(folder + "/SHORT.NBR", bytes + "abc");
  EXPECT_EQ(RunTool(folder, "check SHORT.NBR"), 1);
  EXPECT_NE(ReadWholeFile(folder + "/err.txt").find("fin de fichier incomplète"), std::string::npos);
}

// Every bundled level is full, and every line of it readable: no problem, no warning.
TEST(TavLevelsCommand, BundledLevelsPassTheChecks) {
  for (int level = 1; level <= 4; ++level) {
    const std::string file = std::string(TAV_BUILD_DIR) + "/levels/TAV" + std::to_string(level) + ".NBR";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(std::filesystem::file_size(file), 20u * 4848u) << file;
    const std::string folder = TempFolder();
    EXPECT_EQ(RunTool(folder, "check '" + file + "'"), 0) << ReadWholeFile(folder + "/err.txt");
    EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "") << file;
  }
}

// Each level asks more of the pupil than the one before: more lines to match in all,
// and at least as many hidden or slanted ones.
TEST(TavLevelsCommand, BundledLevelsGrowHarder) {
  struct Means { double visible = 0, hidden = 0, slanted = 0; };
  Means means[5];
  for (int level = 1; level <= 4; ++level) {
    const std::string folder = TempFolder();
    const std::string file = std::string(TAV_BUILD_DIR) + "/levels/TAV" + std::to_string(level) + ".NBR";
    ASSERT_EQ(RunTool(folder, "figures '" + file + "'"), 0) << ReadWholeFile(folder + "/err.txt");
    const std::string out = ReadWholeFile(folder + "/out.txt");
    const size_t at = out.find("objets, par objet ");
    ASSERT_NE(at, std::string::npos) << out;
    Means& m = means[level];
    ASSERT_EQ(std::sscanf(out.c_str() + at, "objets, par objet %lf traits visibles, %lf cachés, %lf obliques", &m.visible,
                          &m.hidden, &m.slanted),
              3)
        << out.substr(at);
  }
  for (int level = 2; level <= 4; ++level) {
    const Means &easier = means[level - 1], &harder = means[level];
    EXPECT_GT(harder.visible + harder.hidden, easier.visible + easier.hidden) << "level " << level;
    EXPECT_GE(harder.hidden + harder.slanted, easier.hidden + easier.slanted) << "level " << level;
  }
  EXPECT_EQ(means[1].slanted, 0) << "level 1 draws only level and upright lines";
  EXPECT_GT(means[3].slanted, means[2].slanted) << "level 3 brings slanted and curved lines";
  EXPECT_GT(means[4].hidden, 1.5 * means[3].hidden) << "level 4 hides its details";
}

}  // namespace
