// What tav-levels reads and what it replaces: an output never takes the place of an input
// or of a file of another kind, a link's target is the file updated, the temporary file
// follows no planted link and never outlives a failure, and no input, however large or
// endless, makes the tool grow or abort.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "support/headless.h"
#include "tests/tools_tav_levels_tool.h"

namespace {

namespace fs = std::filesystem;

const std::string Equerre = Models + "02_equerre.stl";
const std::string Butee = Models + "05_butee.stl";

// Every entry of the folder but the tool's own out.txt and err.txt: contents of files,
// targets of links, and the kind of anything else.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name == "out.txt" || name == "err.txt") continue;
    if (e.is_symlink()) entries[name] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file()) entries[name] = ReadWholeFile(e.path().string());
    else entries[name] = "(not a file)";
  }
  return entries;
}

std::string Temporaries(const std::string& folder) {
  std::string found;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".tmp" && !e.is_symlink()) found += e.path().filename().string() + " ";
  return found;
}

std::string Err(const std::string& folder) { return ReadWholeFile(folder + "/err.txt"); }

// Two models, a sound level, and files an output must never replace.
std::string FolderOfInputs() {
  const std::string folder = TempFolder();
  fs::copy_file(Equerre, folder + "/a.stl");
  fs::copy_file(Butee, folder + "/b.stl");
  EXPECT_EQ(RunTool(folder, "build LEVEL.NBR a.stl"), 0) << Err(folder);
  fs::create_hard_link(folder + "/b.stl", folder + "/HARD.NBR");
  fs::create_symlink("b.stl", folder + "/LINK.NBR");
  fs::create_hard_link(folder + "/LEVEL.NBR", folder + "/SAME.png");
  WriteWholeFile(folder + "/notes.txt", "cours du lundi");
  WriteWholeFile(folder + "/notes.png", "cours du mardi");
  WriteWholeFile(folder + "/ODD.NBR", std::string(100, 'x'));
  EXPECT_EQ(mkfifo((folder + "/PIPE.NBR").c_str(), 0600), 0);
  fs::create_directory(folder + "/DIR.NBR");
  return folder;
}

TEST(TavLevelsOutputs, NeverReplacesAnInputOrAFileOfAnotherKind) {
  const std::string folder = FolderOfInputs();
  struct Case { const char* arguments; const char* says; };
  const Case cases[] = {
      {"build a.stl b.stl", "a.stl : existe et n'est pas un fichier de niveau (nom sans .NBR"},  // build *.stl
      {"build a.stl a.stl b.stl", "a.stl : est aussi l'entrée a.stl"},
      {"build HARD.NBR a.stl b.stl", "HARD.NBR : est aussi l'entrée b.stl"},
      {"build LINK.NBR b.stl", "LINK.NBR : est aussi l'entrée b.stl"},
      {"build notes.txt a.stl", "notes.txt : existe et n'est pas un fichier de niveau (nom sans .NBR"},
      {"build ODD.NBR a.stl", "ODD.NBR : existe et n'est pas un fichier de niveau (100 octets, pas un multiple de 4848)"},
      {"build PIPE.NBR a.stl", "PIPE.NBR : n'est pas un fichier ordinaire"},
      {"build DIR.NBR a.stl", "DIR.NBR : n'est pas un fichier ordinaire"},
      {"build /dev/null a.stl", "/dev/null : n'est pas un fichier ordinaire"},
      {"sheet LEVEL.png LEVEL.NBR", "LEVEL.NBR : la planche doit porter un nom en .png"},  // swapped
      {"sheet LEVEL.NBR LEVEL.NBR", "LEVEL.NBR : la planche doit porter un nom en .png"},
      {"sheet LEVEL.NBR SAME.png", "SAME.png : est aussi l'entrée LEVEL.NBR"},
      {"sheet LEVEL.NBR notes.png", "notes.png : existe et n'est pas une image PNG"},
  };
  const auto before = Snapshot(folder);
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(folder, c.arguments), 2) << c.arguments;
    EXPECT_NE(Err(folder).find(std::string(c.says)), std::string::npos) << c.arguments << "\n" << Err(folder);
    EXPECT_NE(Err(folder).find("rien n'est écrit"), std::string::npos) << c.arguments;
    EXPECT_EQ(Snapshot(folder), before) << c.arguments << ": a file was written";
  }
}

TEST(TavLevelsOutputs, ReplacesFilesOfItsOwnKind) {
  const std::string folder = FolderOfInputs();
  WriteWholeFile(folder + "/old.nbr", std::string(4848, 'o'));
  WriteWholeFile(folder + "/EMPTY.NBR", "");
  struct Case { const char* arguments; const char* output; };
  const Case cases[] = {{"build old.nbr a.stl b.stl", "old.nbr"},
                        {"build EMPTY.NBR a.stl", "EMPTY.NBR"},
                        {"build new-name a.stl", "new-name"},
                        {"sheet LEVEL.NBR sheet.PNG", "sheet.PNG"},
                        {"sheet old.nbr sheet.PNG", "sheet.PNG"}};
  for (const Case& c : cases) {
    const std::string before = ReadWholeFile(folder + "/" + c.output);
    EXPECT_EQ(RunTool(folder, c.arguments), 0) << c.arguments << "\n" << Err(folder);
    EXPECT_NE(ReadWholeFile(folder + "/" + c.output), before) << c.arguments;
  }
  EXPECT_EQ(fs::file_size(folder + "/old.nbr"), 2u * 4848u);
  EXPECT_EQ(ReadWholeFile(folder + "/sheet.PNG").substr(1, 3), "PNG");
  EXPECT_EQ(Temporaries(folder), "");
}

// The model or the sheet given where its level goes is named for what it is, by every
// command that reads a level; the sheet reads its level before it writes anything.
TEST(TavLevelsOutputs, SheetReadsItsLevelBeforeWritingAnything) {
  const std::string folder = FolderOfInputs();
  RunTool(folder, "sheet LEVEL.NBR made.png");
  struct Case { const char* input; const char* says; };
  const Case cases[] = {{"a.stl", "a.stl : modèle STL, pas un fichier de niveau (tav-levels build SORTIE.NBR MODELE.stl"},
                        {"made.png", "made.png : image PNG, pas un fichier de niveau"},
                        {"missing.NBR", "missing.NBR : fichier introuvable"},
                        {"PIPE.NBR", "PIPE.NBR : pas un fichier ordinaire"}};
  for (const char* command : {"sheet ", "check ", "figures "}) {
    for (const Case& c : cases) {
      const std::string output = std::string(command) == "sheet " ? " new.png" : "";
      EXPECT_EQ(RunTool(folder, command + std::string(c.input) + output), 1) << command << c.input;
      EXPECT_NE(Err(folder).find(c.says), std::string::npos) << command << c.input << "\n" << Err(folder);
      EXPECT_EQ(Err(folder).find("aucun objet"), std::string::npos) << command << c.input << "\n" << Err(folder);
      EXPECT_FALSE(fs::exists(folder + "/new.png")) << c.input;
    }
  }
}

TEST(TavLevelsOutputs, APlantedTemporaryLinkIsNotFollowed) {
  const std::string folder = FolderOfInputs();
  WriteWholeFile(folder + "/victim.txt", "à garder");
  fs::create_symlink("victim.txt", folder + "/OUT.NBR.tmp");
  fs::create_symlink("victim.txt", folder + "/OUT.png.tmp");
  EXPECT_EQ(RunTool(folder, "build OUT.NBR a.stl"), 0) << Err(folder);
  EXPECT_EQ(RunTool(folder, "sheet OUT.NBR OUT.png"), 0) << Err(folder);
  EXPECT_EQ(ReadWholeFile(folder + "/victim.txt"), "à garder");
  EXPECT_EQ(fs::file_size(folder + "/OUT.NBR"), 4848u);
  EXPECT_EQ(ReadWholeFile(folder + "/OUT.png").substr(1, 3), "PNG");
  EXPECT_TRUE(fs::is_symlink(folder + "/OUT.NBR.tmp"));
  EXPECT_EQ(Temporaries(folder), "");
}

TEST(TavLevelsOutputs, ALinkedOutputUpdatesTheFileItLeadsTo) {
  const std::string folder = FolderOfInputs();
  fs::create_directory(folder + "/share");
  fs::copy_file(folder + "/LEVEL.NBR", folder + "/share/TAV2.NBR");
  fs::permissions(folder + "/share/TAV2.NBR", fs::perms(0664));
  fs::create_symlink("share/TAV2.NBR", folder + "/TAV2.NBR");
  fs::create_symlink(folder + "/share/TAV3.NBR", folder + "/TAV3.NBR");  // absolute, not there yet
  fs::create_symlink("share/TAV2.png", folder + "/TAV2.png");
  EXPECT_EQ(RunTool(folder, "build TAV2.NBR a.stl b.stl"), 0) << Err(folder);
  EXPECT_EQ(RunTool(folder, "build TAV3.NBR b.stl"), 0) << Err(folder);
  EXPECT_EQ(RunTool(folder, "sheet TAV2.NBR TAV2.png"), 0) << Err(folder);
  for (const char* link : {"TAV2.NBR", "TAV3.NBR", "TAV2.png"})
    EXPECT_TRUE(fs::is_symlink(folder + "/" + link)) << link;
  EXPECT_EQ(fs::file_size(folder + "/share/TAV2.NBR"), 2u * 4848u);
  EXPECT_EQ(fs::file_size(folder + "/share/TAV3.NBR"), 4848u);
  EXPECT_EQ(ReadWholeFile(folder + "/share/TAV2.png").substr(1, 3), "PNG");
  EXPECT_EQ(fs::status(folder + "/share/TAV2.NBR").permissions(), fs::perms(0664)) << "the share keeps its rights";
  EXPECT_EQ(Temporaries(folder) + Temporaries(folder + "/share"), "");
}

// Leftovers of killed runs, or files a pupil made under the names a temporary once took,
// never block a write; the tool's own leftovers older than a day go when it next writes
// there, and nothing else: not a fresh one (a colleague's write may be in progress), not
// another user's, not a link nor a file linked elsewhere, not another output's.
TEST(TavLevelsOutputs, LeftoverTemporariesNeverBlockAWriteAndOnlyItsOwnStaleOnesGo) {
  const std::string folder = FolderOfInputs();
  for (int n = 0; n < 100; ++n) WriteWholeFile(folder + "/OUT.NBR" + (n == 0 ? "" : "." + std::to_string(n)) + ".tmp", "x");
  const auto age = [&](const std::string& name) {
    fs::last_write_time(folder + "/" + name, fs::file_time_type::clock::now() - std::chrono::hours(25));
  };
  struct Case {
    const char* name;
    bool stale;
    bool goes;
  };
  const Case cases[] = {
      {"OUT.NBR.0123456789abcdef.tmp", false, false}, {"OUT.NBR.fedcba9876543210.tmp", true, true},
      {"OUT.NBR.7.tmp", true, true},                   {"OUT.NBR.tmp", true, true},
      {"OUT.NBR.fedcba987654321.tmp", true, false},    {"OUT.NBR.other.tmp", true, false},
      {"LEVEL.NBR.fedcba9876543210.tmp", true, false}, {"OUT.NBR.aaaaaaaaaaaaaaaa.tmp", true, false},
      {"OUT.NBR.bbbbbbbbbbbbbbbb.tmp", true, false},   {"OUT.NBR.cccccccccccccccc.tmp", true, false},
  };
  for (const Case& c : cases)
    if (!fs::exists(folder + "/" + c.name)) WriteWholeFile(folder + "/" + c.name, "x");
  fs::remove(folder + "/OUT.NBR.aaaaaaaaaaaaaaaa.tmp");
  fs::create_hard_link(folder + "/notes.txt", folder + "/OUT.NBR.aaaaaaaaaaaaaaaa.tmp");
  fs::remove(folder + "/OUT.NBR.bbbbbbbbbbbbbbbb.tmp");
  fs::create_symlink("notes.txt", folder + "/OUT.NBR.bbbbbbbbbbbbbbbb.tmp");
  // Another user's (as the superuser: "nobody"'s).
  if (geteuid() == 0) {
    ASSERT_EQ(chown((folder + "/OUT.NBR.cccccccccccccccc.tmp").c_str(), 65534, 65534), 0);
  }
  for (const Case& c : cases)
    if (c.stale && !fs::is_symlink(folder + "/" + c.name)) age(c.name);
  EXPECT_EQ(RunTool(folder, "build OUT.NBR a.stl"), 0) << Err(folder);
  EXPECT_EQ(fs::file_size(folder + "/OUT.NBR"), 4848u);
  EXPECT_EQ(RunTool(folder, "sheet OUT.NBR OUT.png"), 0) << Err(folder);
  for (const Case& c : cases) {
    const bool another = std::string(c.name) == "OUT.NBR.cccccccccccccccc.tmp" && geteuid() != 0;
    if (!another) {
      EXPECT_EQ(!fs::exists(fs::symlink_status(folder + "/" + c.name)), c.goes) << c.name;
    }
  }
  EXPECT_EQ(ReadWholeFile(folder + "/notes.txt"), "cours du lundi");
  EXPECT_TRUE(fs::exists(folder + "/OUT.NBR.99.tmp")) << "a fresh one is left alone";
  size_t temporaries = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) temporaries += e.path().extension() == ".tmp";
  // The hundred, eight more of the cases, three of them gone.
  EXPECT_EQ(temporaries, 100u + 8 - 3) << "none of its own left behind";
}

// Two real users of one shared folder, open to all and without the sticky bit (so that
// either may remove the other's files): a pupil's run of the tool removes its own stale
// temporary, never the teacher's.
TEST(TavLevelsOutputs, AnotherUsersStaleTemporaryIsLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "two users are needed: run as the superuser";
  const std::string folder = FolderOfInputs();
  fs::create_directory(folder + "/bin");
  fs::copy_file(Tool, folder + "/bin/tav-levels");
  const std::string teachers = folder + "/OUT.NBR.1111111111111111.tmp", pupils = folder + "/OUT.NBR.2222222222222222.tmp";
  WriteWholeFile(teachers, "x");
  WriteWholeFile(pupils, "x");
  ASSERT_EQ(chown(pupils.c_str(), 65534, 65534), 0);
  for (const std::string& stale : {teachers, pupils})
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(25));
  const std::string command = "cd '" + folder + "' && setpriv --reuid=65534 --regid=65534 --clear-groups "
                              "./bin/tav-levels build OUT.NBR a.stl >out.txt 2>err.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << Err(folder);
  EXPECT_EQ(fs::file_size(folder + "/OUT.NBR"), 4848u);
  EXPECT_TRUE(fs::exists(teachers)) << "the other user's";
  EXPECT_FALSE(fs::exists(pupils)) << "its own";
}

// The file size limit makes every write past 2 KiB fail (its signal ignored, the write
// reports the fault): the old output stays and no temporary file is left behind.
TEST(TavLevelsOutputs, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string folder = FolderOfInputs();
  const std::string level = ReadWholeFile(folder + "/LEVEL.NBR");
  RunTool(folder, "sheet LEVEL.NBR OLD.png");
  const std::string sheet = ReadWholeFile(folder + "/OLD.png");
  ASSERT_GT(sheet.size(), 2048u);
  const std::string limit = "trap '' XFSZ; ulimit -f 2;";
  const std::string reason = "(fichier trop gros pour ce disque ou cette session)";  // the system's, in French
  EXPECT_EQ(RunTool(folder, "build LEVEL.NBR a.stl b.stl", limit), 1);
  EXPECT_NE(Err(folder).find("écriture impossible"), std::string::npos) << Err(folder);
  EXPECT_NE(Err(folder).find(reason), std::string::npos) << Err(folder);
  EXPECT_EQ(RunTool(folder, "sheet LEVEL.NBR OLD.png", limit), 1);
  EXPECT_NE(Err(folder).find("écriture impossible"), std::string::npos) << Err(folder);
  EXPECT_NE(Err(folder).find(reason), std::string::npos) << Err(folder);
  EXPECT_EQ(ReadWholeFile(folder + "/LEVEL.NBR"), level);
  EXPECT_EQ(ReadWholeFile(folder + "/OLD.png"), sheet);
  EXPECT_EQ(Temporaries(folder), "");
}

// The address sanitizer reserves terabytes of address space: a limit on it would stop the
// tool before it starts.
#if defined(__SANITIZE_ADDRESS__)
const char* const MemoryLimit = "";
#else
const char* const MemoryLimit = "ulimit -v 1000000;";
#endif

TEST(TavLevelsInputs, EndlessOrHugeInputsAreRefusedWithoutGrowing) {
  const std::string folder = FolderOfInputs();
  ASSERT_EQ(mkfifo((folder + "/pipe.stl").c_str(), 0600), 0);
  // Sparse: sizes on the disk's books (three gigabytes, just above or at a bound), none written.
  struct Sparse { const char* name; long long bytes; };
  const Sparse sparse[] = {{"/huge.stl", 3LL << 30}, {"/HUGE.NBR", 3LL << 30}, {"/big.stl", (64LL << 20) + 1},
                           {"/bound.stl", 64LL << 20}, {"/BIG.NBR", 1001LL * 4848}};
  for (const Sparse& s : sparse) {
    WriteWholeFile(folder + s.name, "");
    ASSERT_EQ(truncate((folder + s.name).c_str(), s.bytes), 0);
  }
  struct Case { const char* arguments; const char* says; };
  const Case cases[] = {
      {"build OUT.NBR /dev/zero", "/dev/zero : pas un fichier ordinaire"},
      {"build OUT.NBR pipe.stl", "pipe.stl : pas un fichier ordinaire"},
      {"build OUT.NBR huge.stl", "huge.stl : fichier trop gros (3072 Mo, 64 Mo au plus)"},
      {"check /dev/zero", "/dev/zero : pas un fichier ordinaire"},
      {"check PIPE.NBR", "PIPE.NBR : pas un fichier ordinaire"},
      {"check HUGE.NBR", "HUGE.NBR : fichier trop gros (3072 Mo, 4,6 Mo au plus)"},
      {"check BIG.NBR", "BIG.NBR : fichier trop gros (4,7 Mo, 4,6 Mo au plus)"},  // one object too many
      {"build OUT.NBR big.stl", "big.stl : fichier trop gros (64,1 Mo, 64 Mo au plus)"},
      {"build OUT.NBR bound.stl", "bound.stl : pas un fichier STL"},  // read whole, and refused for what it is
      {"sheet /dev/zero OUT.png", "/dev/zero : pas un fichier ordinaire"},
      {"sheet HUGE.NBR OUT.png", "HUGE.NBR : fichier trop gros (3072 Mo, 4,6 Mo au plus)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTool(folder, c.arguments, MemoryLimit), 1) << c.arguments << "\n" << Err(folder);
    EXPECT_NE(Err(folder).find(c.says), std::string::npos) << c.arguments << "\n" << Err(folder);
    EXPECT_FALSE(fs::exists(folder + "/OUT.NBR") || fs::exists(folder + "/OUT.png")) << c.arguments;
  }
}

// Within the bound, a system short of memory still refuses an allocation: a message and an
// exit, not an abort.
TEST(TavLevelsInputs, ShortOfMemoryTheToolEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit of address space";
#endif
  const std::string folder = FolderOfInputs();
  WriteWholeFile(folder + "/large.stl", "solid large\n");
  ASSERT_EQ(truncate((folder + "/large.stl").c_str(), 60LL << 20), 0);
  EXPECT_EQ(RunTool(folder, "build OUT.NBR large.stl", "ulimit -v 60000;"), 1) << Err(folder);
  EXPECT_NE(Err(folder).find("tav-levels : mémoire insuffisante, rien n'est écrit"), std::string::npos) << Err(folder);
  EXPECT_FALSE(fs::exists(folder + "/OUT.NBR"));
}

}  // namespace
