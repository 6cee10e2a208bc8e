/*
 * Looks an error number up in a fixed table and returns its French text, or a numbered fallback
 * when the table has no entry.
 */
#include "tools/tav_levels/system_reason.h"

#include <cerrno>

namespace {

// Errors are listed by their errno names because the numbers differ between systems.
struct Reason {
  int error;
  const char* text;
};

// The faults a teacher's folder can give a file being written or replaced.
constexpr Reason Reasons[] = {
    {ENOSPC, "disque plein"},
    {EDQUOT, "quota du disque dépassé"},
    {EACCES, "accès refusé"},
    {EPERM, "opération non permise"},
    {EROFS, "disque en lecture seule"},
    {EFBIG, "fichier trop gros pour ce disque ou cette session"},
    {EIO, "erreur de lecture ou d'écriture du disque"},
    {ENOENT, "dossier introuvable"},
    {ENOTDIR, "une partie du chemin n'est pas un dossier"},
    {EISDIR, "c'est un dossier"},
    {ELOOP, "trop de liens symboliques"},
    {ENAMETOOLONG, "nom trop long"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts"},
    {ETXTBSY, "fichier en cours d'utilisation"},
    {EBUSY, "fichier en cours d'utilisation"},
    {EXDEV, "pas sur le même disque"},
    {ESTALE, "fichier du réseau disparu"},
};

}  // namespace

// Takes the error as an argument instead of reading errno, so the caller should save errno before
// another library call can change it.
std::string FrenchSystemReason(int error) {
  for (const Reason& r : Reasons) {
    if (r.error == error) return r.text;
  }
  return "erreur du système n° " + std::to_string(error);
}
