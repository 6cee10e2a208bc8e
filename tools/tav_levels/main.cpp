// tav-levels: the teacher's tool for the level files of TAV.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "tools/tav_levels/contact_sheet.h"
#include "tools/tav_levels/french_numbers.h"
#include "tools/tav_levels/input_file.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/level_figures.h"
#include "tools/tav_levels/model_build.h"
#include "tools/tav_levels/output_file.h"
#include "tools/tav_levels/output_guard.h"
#include "tools/tav_levels/record_builder.h"

namespace {

// A warning threshold only: build still writes a level with more objects, and check's exit code
// ignores it.
constexpr int OriginalObjectLimit = 20;

// The sizes and limits quoted in this text are typed by hand, so a change to RecordBytes,
// LevelByteLimit or OriginalObjectLimit has to be carried over here.
const char* const Usage =
    "tav-levels : fabrique et vérifie les fichiers de niveau de TAV (TAV1.NBR ... TAV4.NBR)\n"
    "\n"
    "  tav-levels build SORTIE.NBR MODELE.stl...   un objet par modèle, dans l'ordre donné\n"
    "  tav-levels check FICHIER.NBR...             vérifie chaque objet de chaque fichier\n"
    "  tav-levels sheet FICHIER.NBR SORTIE.png     planche de tous les objets et de leurs vues\n"
    "  tav-levels figures FICHIER.NBR...           traits, traits cachés, obliques ou courbes par objet\n"
    "\n"
    "Les modèles sont des fichiers STL (binaires ou texte), tels que les exportent les\n"
    "logiciels de CAO (OpenSCAD, FreeCAD...), dans l'orientation habituelle : Z vers le\n"
    "haut, la face avant de l'objet tournée vers -Y. Le solide doit être fermé. Chaque\n"
    "vue doit pouvoir se tracer d'un seul trait (pas de trou vu de bout) et les six vues\n"
    "doivent être différentes. Code de retour non nul au moindre problème ; les\n"
    "avertissements (\"attention\", traits trop proches, vue trop mince) ne le changent pas.\n"
    "\n"
    "Une sortie ne remplace jamais une entrée, ni un fichier d'une autre sorte (un\n"
    "fichier de niveau, un nom en .NBR de taille multiple de 4848 octets ; une planche,\n"
    "une image .png) ; si c'est un lien symbolique, le fichier visé est mis à jour.\n"
    "Les entrées sont des fichiers ordinaires : un modèle de 64 Mo au plus (un STL\n"
    "binaire de 1,3 million de facettes, bien plus qu'une vue de 100 points ne peut en\n"
    "montrer), un niveau de 1000 objets au plus (4,6 Mo ; ceux d'origine en avaient 20).\n"
    "La mémoire de l'outil reste ainsi sous 1 Go.\n";

// Messages go to stderr, which leaves stdout to the results of a command.
void Complain(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "tav-levels : %s : %s\n", where.c_str(), what.c_str());
}

// A model that fails adds nothing to bytes, so bytes holds whole records in the order of the
// arguments.
bool BuildOne(const std::string& path, std::string& bytes) {
  std::vector<std::string> problems;
  const bool built = BuildModelRecord(path, bytes, problems);
  for (const std::string& p : problems) Complain(path, p);
  return built;
}

// An output refused before any work: the command line is at fault.
bool MayWrite(const std::string& output, OutputKind kind, const std::vector<std::string>& inputs) {
  std::string problem;
  if (OutputAllowed(output, kind, inputs, problem)) return true;
  Complain(output, problem);
  return false;
}

// Exit code 2 means the command line was refused, 1 that a model or the writing failed. The output
// is opened for writing only after every model has passed.
int Build(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  // The size test above guarantees at least one model after the output name.
  if (!MayWrite(args[0], OutputKind::Level, {args.begin() + 1, args.end()})) return 2;
  std::string bytes;
  bool sound = true;
  // BuildOne stands to the left of && so that it runs even after a failure: if the first of three
  // models is bad, the other two are still tried and their problems shown in the same run. The
  // records gathered in bytes are then dropped by the return below.
  for (size_t i = 1; i < args.size(); ++i) sound = BuildOne(args[i], bytes) && sound;
  if (!sound) {
    Complain(args[0], "non écrit");
    return 1;
  }
  // Each sound model gave exactly one record, so the arguments after the output name count the
  // objects.
  const size_t objects = args.size() - 1;
  if (objects > OriginalObjectLimit)
    std::fprintf(stderr, "tav-levels : %s : attention, %zu objets (le programme d'origine en prévoyait %d au plus)\n",
                 args[0].c_str(), objects, OriginalObjectLimit);
  std::string problem;
  if (!WriteOutputFile(args[0], bytes, problem)) {
    Complain(args[0], problem);
    return 1;
  }
  std::printf("%s : %s\n", args[0].c_str(), CountOf(static_cast<long>(objects), "objet", "objets").c_str());
  return 0;
}

// A bad file does not stop the loop: every file gets its report, and one with problems is enough
// to make the exit code 1.
int Check(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  bool sound = true;
  for (const std::string& path : args) {
    // Fresh lists for each file, since the test on problems below must speak for this file alone.
    std::vector<std::string> problems, warnings;
    int objects = 0;
    CheckLevelFile(path, problems, warnings, objects);
    for (const std::string& p : problems) Complain(path, p);
    // A warning names what is hard to read; the file stays fit for the program.
    for (const std::string& w : warnings) Complain(path, "attention, " + w);
    if (problems.empty())
      std::printf("%s : %s, aucun problème, %s\n", path.c_str(), CountOf(objects, "objet", "objets").c_str(),
                  CountOf(static_cast<long>(warnings.size()), "avertissement", "avertissements").c_str());
    // Printed whether or not problems were found, and without touching the exit code.
    if (objects > OriginalObjectLimit)
      std::printf("%s : attention, plus de %d objets\n", path.c_str(), OriginalObjectLimit);
    sound = sound && problems.empty();
  }
  return sound ? 0 : 1;
}

// A level's records, of which the program can show at least one: anything else (a sheet
// given in place of its level) is refused before a file is written.
bool ReadRecords(const std::string& path, std::vector<ObjectRecordType>& records) {
  std::string bytes, problem;
  if (!ReadInputFile(path, LevelByteLimit, bytes, problem)) {
    Complain(path, problem);
    return false;
  }
  // A non-empty kind is itself the message to show, naming what the file is instead of a level.
  if (const std::string kind = OtherKindOfFile(path, bytes); !kind.empty()) {
    Complain(path, kind);
    return false;
  }
  bool readable = false;
  // Only whole records are decoded: a file of two and a half records gives two, and one shorter
  // than a record gives none.
  for (size_t at = 0; at + RecordBytes <= bytes.size(); at += RecordBytes) {
    // A record is kept even when it is unreadable, so that positions in the vector match positions
    // in the file.
    records.emplace_back();
    DecodeObjectRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + at, records.back());
    // Once one record passes, the || skips the check for those that follow. Only the verdict
    // matters here; the text left in problem is not shown.
    readable = readable || CheckObjectRecord(records.back(), problem);
  }
  // An empty file gets its own message; a file too short for one record falls under the second.
  if (!readable) Complain(path, bytes.empty() ? "aucun objet" : "pas un fichier de niveau (aucun objet lisible)");
  return readable;
}

// The sheet is still written when some objects cannot be read, but the exit code is then 1. It is
// 0 only if no object was skipped.
int Sheet(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (!MayWrite(args[1], OutputKind::Sheet, {args[0]})) return 2;
  std::vector<ObjectRecordType> records;
  if (!ReadRecords(args[0], records)) return 1;
  std::vector<int> skipped;
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  // For "a/b.NBR" the slash is at 1 and the name starts at 2.
  const std::string name = args[0].substr(args[0].find_last_of('/') + 1);
  std::string png, problem;
  if (!DrawContactSheet(records, name + " : " + CountOf(static_cast<long>(records.size()), "objet", "objets"), png, skipped)) {
    Complain(args[1], "image impossible à produire");
    return 1;
  }
  if (!WriteOutputFile(args[1], png, problem)) {
    Complain(args[1], problem);
    return 1;
  }
  // Reported once the sheet is in place, against the level file rather than the image.
  for (int n : skipped) Complain(args[0], "objet " + std::to_string(n) + " illisible, laissé de côté");
  return skipped.empty() ? 0 : 1;
}

// Unlike check, this stops at the first file that cannot be read; the figures of the files before
// it are already printed.
int Figures(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  for (const std::string& path : args) {
    std::vector<ObjectRecordType> records;
    if (!ReadRecords(path, records)) return 1;
    // Written with fputs because the text includes a file name, where a % must not be taken as a
    // format.
    std::fputs(DescribeFigures(path.substr(path.find_last_of('/') + 1), records).c_str(), stdout);
  }
  return 0;
}

// Asking for help is a success and prints to stdout; giving no command prints the same text to
// stderr and returns 2.
int Run(const std::vector<std::string>& all) {
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    std::fputs(Usage, all.empty() ? stderr : stdout);
    return all.empty() ? 2 : 0;
  }
  // The command's name is dropped, so args[0] is the first operand in each command.
  const std::vector<std::string> args(all.begin() + 1, all.end());
  if (all[0] == "build") return Build(args);
  if (all[0] == "check") return Check(args);
  if (all[0] == "sheet") return Sheet(args);
  if (all[0] == "figures") return Figures(args);
  Complain(all[0], "commande inconnue (build, check, sheet, figures ou --help)");
  return 2;
}

}  // namespace

// The inputs are bounded, but a system short of memory may still refuse an allocation:
// the run then ends with a message, having written nothing.
int main(int argc, char** argv) {
  try {
    return Run({argv + 1, argv + argc});
  } catch (const std::bad_alloc&) {
    // A literal passed straight to fputs; Complain would need std::string arguments, whose
    // allocation could fail again here.
    std::fputs("tav-levels : mémoire insuffisante, rien n'est écrit\n", stderr);
    return 1;
  }
}
