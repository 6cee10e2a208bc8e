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

// Going past this only brings a remark from WriteLevel and Check. The bound that makes a level
// refused on reading is LevelByteLimit.
constexpr int OriginalObjectLimit = 20;

// The sizes quoted in this text (4848 bytes, 64 Mo, 1000 objects) are not derived from
// RecordBytes, ModelByteLimit and LevelByteLimit, so a change to one of those must be carried here
// by hand.
const char* const Usage =
    "tav-levels : fabrique et vérifie les fichiers de niveau de TAV (TAV1.NBR ... TAV4.NBR)\n"
    "\n"
    "  tav-levels build [OPTIONS] SORTIE.NBR MODELE.stl...\n"
    "                                              un objet par modèle, dans l'ordre donné\n"
    "  tav-levels check FICHIER.NBR...             vérifie chaque objet de chaque fichier\n"
    "  tav-levels sheet FICHIER.NBR SORTIE.png     planche de tous les objets et de leurs vues\n"
    "  tav-levels figures FICHIER.NBR...           traits, traits cachés, obliques ou courbes par objet\n"
    "\n"
    "Options de build, avant la sortie ou entre les modèles (elles valent pour les\n"
    "modèles qui les suivent) :\n"
    "  --face DIR     direction d'où la vue de Face est vue (par défaut -y)\n"
    "  --dessus DIR   direction du dessus de l'objet (par défaut +z)\n"
    "                 DIR : +x, -x, +y, -y, +z ou -z\n"
    "  --garder       écrit le niveau des modèles acceptés, les refusés étant nommés\n"
    "  --planche P.png  planche de tous les modèles, les refusés marqués en rouge\n"
    "\n"
    "Les modèles sont des fichiers STL (binaires ou texte), tels que les exportent les\n"
    "logiciels de CAO (OpenSCAD, FreeCAD...), par défaut dans l'orientation habituelle :\n"
    "Z vers le haut, la face avant de l'objet tournée vers -Y. Le solide doit être fermé.\n"
    "Tout ce qu'un modèle a contre lui est dit d'un coup, vue par vue. Des vues pareilles\n"
    "(pièce symétrique) sont acceptées : l'une vaut l'autre à sa place. Code de retour non\n"
    "nul au moindre problème ; les avertissements (\"attention\", traits trop proches, vue\n"
    "trop mince, six vues pareilles) et les remarques ne le changent pas.\n"
    "\n"
    "Une sortie ne remplace jamais une entrée, ni un fichier d'une autre sorte (un\n"
    "fichier de niveau, un nom en .NBR de taille multiple de 4848 octets ; une planche,\n"
    "une image .png) ; si c'est un lien symbolique, le fichier visé est mis à jour.\n"
    "Les entrées sont des fichiers ordinaires : un modèle de 64 Mo au plus (un STL\n"
    "binaire de 1,3 million de facettes, bien plus qu'une vue de 100 points ne peut en\n"
    "montrer), un niveau de 1000 objets au plus (4,6 Mo ; ceux d'origine en avaient 20).\n"
    "La mémoire de l'outil reste ainsi sous 1 Go.\n";

// Prints and returns, leaving the exit code to the caller. Warnings come through here too, marked
// "attention", while verdicts and notes go to the standard output.
void Complain(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "tav-levels : %s : %s\n", where.c_str(), what.c_str());
}

// What build was asked for, its options read from anywhere among its arguments.
struct BuildRequest {
  // An empty sheet means that none was asked for. While output is empty, ReadBuildArguments takes
  // the next plain argument for it.
  std::string output, sheet;
  bool keep = false;
  std::vector<std::string> models;
  std::vector<ModelOrientation> orientations;  // one per model
};

// Handles the option at args[i] and, when it takes a value, moves i onto that value so that the
// caller's loop steps over it. False means that a message has been printed.
bool ReadOption(const std::vector<std::string>& args, size_t& i, BuildRequest& request, ModelOrientation& orientation) {
  const std::string& a = args[i];
  if (a == "--garder") return request.keep = true;
  if (a != "--face" && a != "--dessus" && a != "--planche") return Complain(a, "option inconnue"), false;
  if (i + 1 >= args.size()) return Complain(a, "valeur manquante"), false;
  // The value is taken whatever it begins with, since a direction such as -x looks like an option.
  const std::string& value = args[++i];
  if (a == "--planche") return request.sheet = value, true;
  (a == "--face" ? orientation.face : orientation.top) = value;
  // Tries the new direction beside the defaults, only to catch one that does not exist. Any other
  // complaint is let through, because the pair may not be final: --face +z stands against the
  // default top +z until a --dessus +y follows. The test looks for the word "inconnue" in the
  // message of OrientationValid, so rewording that message would let unknown directions pass here.
  ModelOrientation alone;
  (a == "--face" ? alone.face : alone.top) = value;
  std::string problem;
  if (OrientationValid(alone, problem) || problem.find("inconnue") == std::string::npos) return true;
  Complain(a + " " + value, problem);
  return false;
}

bool ReadBuildArguments(const std::vector<std::string>& args, BuildRequest& request) {
  ModelOrientation orientation;
  for (size_t i = 0; i < args.size(); ++i) {
    // A lone "-" is too short to be an option and counts as a file name.
    if (args[i].size() > 1 && args[i][0] == '-') {
      if (!ReadOption(args, i, request, orientation)) return false;
    } else if (request.output.empty()) {
      request.output = args[i];
    } else {
      request.models.push_back(args[i]);
      // The orientation in force is copied for each model, so an option acts only on the models
      // after it. In "--face +x A.NBR m1.stl --face -x m2.stl", m1 gets +x and m2 gets -x.
      // --garder and --planche hold for the whole run wherever they stand.
      request.orientations.push_back(orientation);
    }
  }
  return !request.output.empty() && !request.models.empty();
}

// A row of the sheet for each model, and the level of those that are sound.
struct BuildOutcome {
  // Holds the encoded records of the accepted models end to end, so its size is accepted *
  // RecordBytes. rows and marks have one entry per model, refused ones included, and must stay in
  // step.
  std::string level;
  std::vector<ObjectRecordType> rows;
  std::vector<SheetMark> marks;
  size_t accepted = 0, refused = 0;
};

void BuildOne(const std::string& path, const ModelOrientation& orientation, BuildOutcome& outcome) {
  ModelBuild build;
  BuildModel(path, orientation, build);
  for (const std::string& p : build.problems) Complain(path, p);
  for (const std::string& w : build.warnings) Complain(path, "attention, " + w);
  // Done before the test of accepted, so that a refused model still has its row and its mark on
  // the sheet.
  outcome.rows.push_back(build.record);
  outcome.marks.push_back(MarkOfProblems(build.problems));
  if (!build.accepted) {
    ++outcome.refused;
    return;
  }
  ++outcome.accepted;
  // The old size is kept as an offset, not a pointer, because resize may move the buffer; data()
  // is read again afterwards.
  const size_t at = outcome.level.size();
  outcome.level.resize(at + RecordBytes);
  EncodeObjectRecord(build.record, reinterpret_cast<uint8_t*>(outcome.level.data() + at));
}

// An output refused before any work: the command line is at fault.
bool MayWrite(const std::string& output, OutputKind kind, const std::vector<std::string>& inputs) {
  std::string problem;
  if (OutputAllowed(output, kind, inputs, problem)) return true;
  Complain(output, problem);
  return false;
}

bool WriteBuildSheet(const BuildRequest& request, const BuildOutcome& outcome) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  const std::string name = request.output.substr(request.output.find_last_of('/') + 1);
  std::vector<int> skipped;
  std::string png, problem;
  // The file is written only if the drawing succeeded. When the drawing fails, problem is still
  // empty, which selects the general message below.
  if (!DrawContactSheet(outcome.rows, name + " : " + CountOf(static_cast<long>(outcome.accepted), "objet", "objets"),
                        png, skipped, outcome.marks) ||
      !WriteOutputFile(request.sheet, png, problem)) {
    Complain(request.sheet, problem.empty() ? "image impossible à produire" : problem);
    return false;
  }
  return true;
}

// Called once Build has decided that the level is to be kept. Too many objects for the original
// program bring a warning, not a refusal.
bool WriteLevel(const BuildRequest& request, const BuildOutcome& outcome) {
  if (outcome.accepted > OriginalObjectLimit)
    std::fprintf(stderr, "tav-levels : %s : attention, %zu objets (le programme d'origine en prévoyait %d au plus)\n",
                 request.output.c_str(), outcome.accepted, OriginalObjectLimit);
  std::string problem;
  if (!WriteOutputFile(request.output, outcome.level, problem)) {
    Complain(request.output, problem);
    return false;
  }
  std::printf("%s : %s", request.output.c_str(), CountOf(static_cast<long>(outcome.accepted), "objet", "objets").c_str());
  if (outcome.refused > 0)
    std::printf(", %s", CountOf(static_cast<long>(outcome.refused), "modèle refusé", "modèles refusés").c_str());
  std::printf("\n");
  return true;
}

// Without --garder a level is all its models or nothing; with it, the sound ones, the
// refused named above. The sheet, when asked for, shows them all.
int Build(const std::vector<std::string>& args) {
  // Returns 2 when the command line is at fault, before any model is read, and 1 when a model was
  // refused or an output could not be written.
  BuildRequest request;
  if (!ReadBuildArguments(args, request)) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (!MayWrite(request.output, OutputKind::Level, request.models)) return 2;
  // The level joins the inputs for this second test, so that the sheet cannot be given the level's
  // own name.
  std::vector<std::string> inputs = request.models;
  inputs.push_back(request.output);
  if (!request.sheet.empty() && !MayWrite(request.sheet, OutputKind::Sheet, inputs)) return 2;
  BuildOutcome outcome;
  for (size_t i = 0; i < request.models.size(); ++i) BuildOne(request.models[i], request.orientations[i], outcome);
  // The sheet comes before the decision on the level, so it is drawn even when no level is
  // written. A failure here does not stop the level but shows in the exit code.
  const bool sheetWritten = request.sheet.empty() || WriteBuildSheet(request, outcome);
  // With three models of which one is refused, --garder writes a level of two and the run still
  // returns 1; without it nothing is written. The argument check ensures at least one model, so
  // refused == 0 also means that the level is not empty.
  const bool keep = request.keep ? outcome.accepted > 0 : outcome.refused == 0;
  if (!keep) {
    Complain(request.output, outcome.accepted == 0 && request.keep ? "non écrit, aucun modèle accepté" : "non écrit");
    return 1;
  }
  if (!WriteLevel(request, outcome)) return 1;
  return outcome.refused == 0 && sheetWritten ? 0 : 1;
}

int Check(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  bool sound = true;
  for (const std::string& path : args) {
    std::vector<std::string> problems, warnings, notes;
    int objects = 0;
    // The result can be ignored: when the file cannot be read, problems holds the reason, which
    // makes the verdict fail below.
    CheckLevelFile(path, problems, warnings, notes, objects);
    for (const std::string& p : problems) Complain(path, p);
    // A warning names what is hard to read; the file stays fit for the program.
    for (const std::string& w : warnings) Complain(path, "attention, " + w);
    // A note is no fault at all: it goes with the verdict, to the standard output.
    for (const std::string& n : notes) std::printf("%s : remarque, %s\n", path.c_str(), n.c_str());
    if (problems.empty())
      std::printf("%s : %s, aucun problème, %s\n", path.c_str(), CountOf(objects, "objet", "objets").c_str(),
                  CountOf(static_cast<long>(warnings.size()), "avertissement", "avertissements").c_str());
    if (objects > OriginalObjectLimit)
      std::printf("%s : attention, plus de %d objets\n", path.c_str(), OriginalObjectLimit);
    // A failed file does not stop the loop: the others are still checked, and one with problems is
    // enough for exit code 1.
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
  if (const std::string kind = OtherKindOfFile(path, bytes); !kind.empty()) {
    Complain(path, kind);
    return false;
  }
  bool readable = false;
  // Stops at the last whole record; bytes left over are ignored here, where CheckLevelFile reports
  // them.
  for (size_t at = 0; at + RecordBytes <= bytes.size(); at += RecordBytes) {
    // Unreadable records are kept too, so that a record's place in the vector still gives its
    // number in the file.
    records.emplace_back();
    DecodeObjectRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + at, records.back());
    // Once one record has passed, the others are no longer tested here; the callers' own steps
    // deal with the bad ones.
    readable = readable || CheckObjectRecord(records.back(), problem);
  }
  if (!readable) Complain(path, bytes.empty() ? "aucun objet" : "pas un fichier de niveau (aucun objet lisible)");
  return readable;
}

int Sheet(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  // The output is tested against the input before anything is read, so a sheet named like its
  // level is refused at once.
  if (!MayWrite(args[1], OutputKind::Sheet, {args[0]})) return 2;
  std::vector<ObjectRecordType> records;
  if (!ReadRecords(args[0], records)) return 1;
  std::vector<int> skipped;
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
  // Unreadable objects are named after the sheet is written: the image exists, but the exit code
  // is 1.
  for (int n : skipped) Complain(args[0], "objet " + std::to_string(n) + " illisible, laissé de côté");
  return skipped.empty() ? 0 : 1;
}

int Figures(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  for (const std::string& path : args) {
    std::vector<ObjectRecordType> records;
    // Unlike Check, this stops at the first file that cannot be used; the figures of the files
    // before it are already printed.
    if (!ReadRecords(path, records)) return 1;
    std::fputs(DescribeFigures(path.substr(path.find_last_of('/') + 1), records).c_str(), stdout);
  }
  return 0;
}

int Run(const std::vector<std::string>& all) {
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    // Help that was asked for is a result, on the standard output with code 0; a call without
    // arguments is an error, on stderr with code 2.
    std::fputs(Usage, all.empty() ? stderr : stdout);
    return all.empty() ? 2 : 0;
  }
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
    // The range starts at argv + 1 to leave out the program's name, so Run sees the command as its
    // first element.
    return Run({argv + 1, argv + argc});
  } catch (const std::bad_alloc&) {
    std::fputs("tav-levels : mémoire insuffisante, rien n'est écrit\n", stderr);
    return 1;
  }
}
