// The tav-levels command: building, checking and drawing level files, and its refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objects/level_file.h"
#include "support/headless.h"
#include "tests/tools_tav_levels_tool.h"

namespace {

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
  const std::string oldLevel(4848, 'o');  // a record's size: a level the build may replace
  WriteWholeFile(folder + "/OUT.NBR", oldLevel);
  struct Case { const char* model; const char* says; };
  const Case cases[] = {{"missing.stl", "missing.stl : fichier introuvable"},
                        {"open.stl", "open.stl : "},
                        {"cut.stl", "cut.stl : fichier STL tronqué"}};
  for (const Case& c : cases) {
    EXPECT_NE(RunTool(folder, std::string("build OUT.NBR '") + Models + "05_butee.stl' " + c.model), 0);
    EXPECT_NE(ReadWholeFile(folder + "/err.txt").find(c.says), std::string::npos) << ReadWholeFile(folder + "/err.txt");
    EXPECT_EQ(ReadWholeFile(folder + "/OUT.NBR"), oldLevel) << "a refused build keeps the old file";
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

TEST(TavLevelsCommand, BundledLevelsPassTheChecks) {
  for (int level = 1; level <= 4; ++level) {
    const std::string file = std::string(TAV_BUILD_DIR) + "/levels/TAV" + std::to_string(level) + ".NBR";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const auto objects = std::filesystem::file_size(file) / 4848;
    EXPECT_GE(objects, 15u);
    EXPECT_LE(objects, 20u);
    const std::string folder = TempFolder();
    EXPECT_EQ(RunTool(folder, "check '" + file + "'"), 0) << ReadWholeFile(folder + "/err.txt");
  }
}

}  // namespace
