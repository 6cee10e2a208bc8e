#include "tools/tav_bilan/command_xlsx.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <new>

#include "tools/tav_bilan/command_files.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_levels/output_file.h"

namespace {

constexpr int CountColumns = 5 * (ReportLevels + 1);
constexpr lxw_col_t FirstCount = 3;
constexpr lxw_col_t ScoreColumn = FirstCount + CountColumns;

struct Formats {
  lxw_format* title;
  lxw_format* date;
  lxw_format* dateTime;
};

Formats MakeFormats(lxw_workbook* book) {
  Formats f{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
  format_set_bold(f.title);
  format_set_num_format(f.date, "dd/mm/yyyy");
  format_set_num_format(f.dateTime, "dd/mm/yyyy hh:mm");
  return f;
}

lxw_datetime DateOf(const LogDate& d, bool withTime) {
  return lxw_datetime{d.year, d.month, d.day, withTime ? d.hour : 0, withTime ? d.minute : 0, 0.0};
}

void Counts(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t first, const LogCounts& c, bool shown) {
  if (!shown) return;
  const int values[5] = {c.right, c.wrong, c.points, c.minutes, c.objects};
  for (lxw_col_t k = 0; k < 5; ++k) worksheet_write_number(sheet, row, first + k, values[k], nullptr);
}

void Row(lxw_worksheet* sheet, lxw_row_t at, const ReportRow& r, const Formats& f) {
  worksheet_write_string(sheet, at, 0, r.name.c_str(), nullptr);
  lxw_datetime date = DateOf(r.date, false), dateTime = DateOf(r.date, true);
  worksheet_write_datetime(sheet, at, 1, &date, f.date);
  worksheet_write_datetime(sheet, at, 2, &dateTime, f.dateTime);
  for (int k = 0; k < ReportLevels; ++k)
    Counts(sheet, at, static_cast<lxw_col_t>(FirstCount + 5 * k), r.level[k], r.worked[k]);
  Counts(sheet, at, FirstCount + 5 * ReportLevels, r.total, r.complete);
  if (r.complete) worksheet_write_number(sheet, at, ScoreColumn, r.score, nullptr);
  if (r.complete) worksheet_write_string(sheet, at, ScoreColumn + 1, RowEvaluation(r).c_str(), nullptr);
  worksheet_write_string(sheet, at, ScoreColumn + 2, RunEndText(r).c_str(), nullptr);
  worksheet_write_string(sheet, at, ScoreColumn + 3, r.file ? r.file->c_str() : "", nullptr);
  worksheet_write_number(sheet, at, ScoreColumn + 4, static_cast<double>(r.line), nullptr);
  if (r.guided) worksheet_write_string(sheet, at, ScoreColumn + 5, ModeText(r).c_str(), nullptr);
}

// Rows go out one after the other (the library's constant memory mode): a year's table
// is never held in the workbook whole.
bool Fill(lxw_workbook* book, const ReportTable& rows) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Bilan");
  const Formats f = MakeFormats(book);
  const std::vector<std::string> titles = ReportColumnTitles();
  for (lxw_col_t c = 0; c < titles.size(); ++c) worksheet_write_string(sheet, 0, c, titles[c].c_str(), f.title);
  worksheet_set_column(sheet, 0, 0, 16, nullptr);
  worksheet_set_column(sheet, 1, 1, 11, nullptr);
  worksheet_set_column(sheet, 2, 2, 16, nullptr);
  worksheet_freeze_panes(sheet, 1, 0);
  const auto last = static_cast<lxw_row_t>(rows.size());
  worksheet_autofilter(sheet, 0, 0, last, static_cast<lxw_col_t>(titles.size() - 1));
  lxw_row_t at = 1;
  for (const ReportRow& r : rows) Row(sheet, at++, r, f);
  return true;
}

// libxlsxwriter opens the file it writes by its name, following a link: beside an output
// in a folder others may write, a link put in place of its file would take the teacher's
// workbook elsewhere. It writes in a folder of this user's alone instead, and the bytes go
// from there into the output's own temporary, which the output writer made safely.
struct PrivateFolder {
  std::string path;
  PrivateFolder() {
    std::error_code ignored;
    std::string name = (std::filesystem::temp_directory_path(ignored) / "tav-bilan-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path = name;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

bool CopyInto(const std::string& from, OutputFile& out, std::string& problem) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return problem = "écriture impossible : " + out.temporary, false;
  char buffer[1 << 16];
  ssize_t got = 0;
  bool written = true;
  while (written && (got = ::read(in, buffer, sizeof buffer)) > 0)
    written = WriteOutputPiece(out, std::string_view(buffer, static_cast<size_t>(got)), problem);
  ::close(in);
  if (got < 0 && written) problem = "écriture impossible : " + out.temporary;
  return written && got == 0;
}

}  // namespace

// A zip's first local header as libxlsxwriter writes it: no flags, deflated, its fixed
// date of 1 January 1980. Excel sets flags there, LibreOffice the time of the save.
const std::string XlsxMark = std::string("PK\x03\x04\x14\0\0\0\x08\0\0\0\x21\0", 14);

bool WriteXlsxReport(const std::string& path, const ReportTable& rows, const std::vector<std::string>& logs,
                     std::string& problem) {
  if (path.empty()) return true;
  if (!MayWriteReport(path, XlsxMark, logs, problem)) return false;
  OutputFile file;
  if (!OpenOutputFile(path, file, problem)) return false;
  const PrivateFolder folder;
  const std::string made = folder.path + "/BILAN.xlsx";
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder.path.empty() ? nullptr : const_cast<char*>(folder.path.c_str());
  lxw_workbook* book = folder.path.empty() ? nullptr : workbook_new_opt(made.c_str(), &options);
  bool filled = false;
  try {
    filled = book != nullptr && Fill(book, rows);
  } catch (const std::bad_alloc&) {
    AbandonOutputFile(file);
    throw;
  }
  const lxw_error closed = book != nullptr ? workbook_close(book) : LXW_ERROR_MEMORY_MALLOC_FAILED;
  if (filled && closed == LXW_NO_ERROR) {
    if (CopyInto(made, file, problem)) return FinishOutputFile(file, problem);
  } else {
    problem = std::string("écriture impossible : ") + file.temporary + " (" + lxw_strerror(closed) + ")";
  }
  AbandonOutputFile(file);
  return false;
}
