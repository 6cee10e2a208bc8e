/*
 * Writes the class report as one web page, piece by piece into a ReportOut: head and style,
 * summary, class table, unreadable lines, a section per pupil, then the script. The rows must come
 * sorted by pupil, then date, because Summary and PupilSections find a pupil's runs by comparing
 * neighbouring rows. The class table is sorted in the browser: ClassHead numbers the columns,
 * ClassRow puts a sort key in each cell, and the script joins the two by position. The columns of
 * ClassHead and ClassRow must therefore change together.
 */
#include "tools/tav_bilan/report_html.h"

#include <algorithm>
#include <cstdio>

#include "tools/tav_bilan/report_chart.h"

namespace {

// These class names are also written by the row and cell functions below, by the charts in
// report_chart.cpp and, for deborde and fin, by the script. The name column stays in place while
// the table scrolls, so it needs a background of its own: without one the cells passing under it
// would show through.
const char* const Style = R"(<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; }
.defile { overflow-x: auto; max-width: 100%; margin-bottom: 1em; scrollbar-width: auto; }
.defile.deborde:not(.fin) { border-right: 4px solid #2a5db0; }
.indice { color: #2a5db0; font-weight: bold; margin: 0.2em 0; }
.indice[hidden] { display: none; }
td.nom, th.nom { position: sticky; left: 0; z-index: 1; background: #fff; }
th.nom { background: #e8eef6; }
@media (max-width: 800px) { body { margin: 0.6em; } }
th, td { border: 1px solid #bbb; padding: 2px 5px; white-space: nowrap; }
table.tri { font-size: 12px; }
td.n { text-align: right; }
th[data-col] { cursor: pointer; background: #e8eef6; }
th[data-col]:hover { background: #d0dcec; }
tr.incomplet td { background: #fff3cd; }
tr.aucun td { color: #666; }
.alerte { color: #8a4b00; font-weight: bold; }
section.eleve { margin-top: 1.5em; border-top: 1px solid #ccc; }
svg.graphe { margin-right: 1em; font-size: 10px; }
svg .grille { stroke: #ddd; } svg .courbe { fill: none; stroke: #2a5db0; stroke-width: 2; }
svg .point { fill: #2a5db0; } svg .bon { fill: #3a9a3a; } svg .mauvais { fill: #c83a3a; } svg .coupe { fill: #8a4b00; }
</style>
)";

// A table wider than the window says so, above it, and its right edge is marked while
// more of it lies there: overlay scroll bars (Firefox, tablets) show nothing until touched.
// Sorting on a click of a column title: by the cells' data-v, as numbers where the column
// holds numbers; a second click sorts the other way.
const char* const Script = R"(<script>
document.querySelectorAll('table.tri').forEach(function (table) {
  table.querySelectorAll('th[data-col]').forEach(function (th) {
    th.addEventListener('click', function () {
      var col = +th.dataset.col, number = th.dataset.num === '1', up = th.dataset.up !== '1';
      th.dataset.up = up ? '1' : '0';
      var body = table.tBodies[0], rows = Array.prototype.slice.call(body.rows);
      rows.sort(function (a, b) {
        var x = a.cells[col].dataset.v, y = b.cells[col].dataset.v, r;
        if (number) r = (x === '' ? -1e9 : +x) - (y === '' ? -1e9 : +y);
        else r = x.localeCompare(y, 'fr');
        return up ? r : -r;
      });
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });
});
function wide() {
  document.querySelectorAll('.defile').forEach(function (box) {
    var more = box.scrollWidth > box.clientWidth + 1;
    box.classList.toggle('deborde', more);
    box.classList.toggle('fin', box.scrollLeft + box.clientWidth >= box.scrollWidth - 1);
    if (box.previousElementSibling && box.previousElementSibling.className === 'indice') box.previousElementSibling.hidden = !more;
  });
}
document.querySelectorAll('.defile').forEach(function (box) { box.addEventListener('scroll', wide); });
window.addEventListener('resize', wide);
wide();
</script>
)";

// Where a wide table goes: the hint above it stays hidden while it fits.
const char* const Wide =
    "<p class=\"indice\" hidden>→ Le tableau continue à droite : faites-le défiler.</p><div class=\"defile\">";

// Both lists of titles follow the order of the cells made by Counts; a change of order has to be
// made in all three.
const char* const CountTitles[5] = {"Bons", "Mauvais", "Points", "Minutes", "Objets"};
// The class table's five columns a level, short enough for thirty columns on a screen.
const char* const ShortTitles[5] = {"bons", "mauv.", "pts", "mn", "obj."};

// The script compares dates as text, so the parts go from year to minute, padded with zeros: 9
// March 2026 at 8:05 gives 202603090805, and text order is then time order.
std::string SortKey(const LogDate& d) {
  char key[32];
  std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute);
  return key;
}

// The script sorts on data-v, not on the text shown, so the two may differ, as they do for dates.
std::string Cell(const std::string& shown, const std::string& key, bool number) {
  return std::string(number ? "<td class=\"n\"" : "<td") + " data-v=\"" + HtmlEscaped(key) + "\">" + HtmlEscaped(shown) +
         "</td>";
}

// A value not to be shown leaves the cell blank, which keeps a level not worked apart from a level
// with 0. The script counts the empty key as -1e9, so blanks come before 0 in rising order.
std::string NumberCell(int v, bool shown) {
  return shown ? Cell(std::to_string(v), std::to_string(v), true) : Cell("", "", true);
}

std::string Counts(const LogCounts& c, bool shown) {
  return NumberCell(c.right, shown) + NumberCell(c.wrong, shown) + NumberCell(c.points, shown) +
         NumberCell(c.minutes, shown) + NumberCell(c.objects, shown);
}

// Gives the title the next column number and moves col on. span is raw attribute text that starts
// with a space, or is empty, and title goes in unescaped, so both must already be valid HTML.
std::string Sortable(int& col, const std::string& title, bool number, const char* span) {
  return "<th" + std::string(span) + " data-col=\"" + std::to_string(col++) + "\"" + (number ? " data-num=\"1\"" : "") +
         ">" + title + "</th>";
}

std::string ClassHead() {
  // One title after the other: the operands of one expression may be computed in any
  // order, and the numbers of the columns would follow it.
  int col = 0;
  // Two header rows are built side by side. Élève, Date and Heure take 0, 1 and 2, level 1 takes 3
  // to 7, level 2 takes 8 to 12, and so on; these must be the cells' positions in a body row.
  std::string first = "<tr>";
  first += Sortable(col, "Élève", false, " rowspan=\"2\" class=\"nom\"");
  for (const char* t : {"Date", "Heure"}) first += Sortable(col, t, false, " rowspan=\"2\"");
  std::string second = "<tr>";
  // The extra turn, k == ReportLevels, makes the Total group. Group titles get no data-col, since
  // a click on them could not mean one column.
  for (int k = 0; k <= ReportLevels; ++k) {
    first += "<th colspan=\"5\">" + (k < ReportLevels ? "Niveau " + std::to_string(k + 1) : std::string("Total")) + "</th>";
    for (const char* t : ShortTitles) second += Sortable(col, t, true, "");
  }
  // These belong to the first header row but are numbered only now, after the level and total
  // columns that stand to their left.
  first += Sortable(col, "Score", true, " rowspan=\"2\"");
  first += Sortable(col, "Appréciation", false, " rowspan=\"2\"");
  first += Sortable(col, "Mode", false, " rowspan=\"2\"");
  return "<thead>" + first + "</tr>\n" + second + "</tr></thead>\n";
}

// "passage incomplet" flags a run whose end was lost; a pupil who left before any level
// lost nothing, and is told apart.
std::string EndCell(const ReportRow& r, bool keyed) {
  // keyed is set for the class table only; the pupils' tables are not sorted by the script and
  // need no key here.
  if (r.complete) return keyed ? Cell(RowEvaluation(r), RowEvaluation(r), false) : "<td>" + HtmlEscaped(RowEvaluation(r)) + "</td>";
  // Both kinds of unfinished run share an empty key, so sorting on this column brings them
  // together, ahead of the evaluations in rising order.
  const std::string key = keyed ? " data-v=\"\"" : "";
  if (NoLevel(r)) return "<td class=\"aucun\"" + key + ">aucun niveau</td>";
  return "<td class=\"alerte\"" + key + ">passage incomplet</td>";
}

const char* RowOpen(const ReportRow& r) {
  return r.complete ? "<tr>" : NoLevel(r) ? "<tr class=\"aucun\">" : "<tr class=\"incomplet\">";
}

std::string ClassRow(const ReportRow& r) {
  std::string row = RowOpen(r);
  // The name is shown but the sort goes by pupil, the same field that groups the rows into
  // sections.
  row += "<td class=\"nom\" data-v=\"" + HtmlEscaped(r.pupil) + "\">" + HtmlEscaped(r.name) + "</td>" +
         Cell(DateText(r.date), SortKey(r.date), false) +
         Cell(TimeText(r.date), TimeText(r.date), false);
  // A level's counts show when it was worked, even in a run cut short; the total and the score
  // need a complete run.
  for (int k = 0; k < ReportLevels; ++k) row += Counts(r.level[k], r.worked[k]);
  row += Counts(r.total, r.complete) + NumberCell(r.score, r.complete);
  return row + EndCell(r, true) + Cell(ModeText(r), ModeText(r), false) + "</tr>\n";
}

std::string PupilRuns(const std::vector<const ReportRow*>& runs) {
  std::string table = std::string(Wide) + "<table class=\"passages\"><thead><tr><th>Date</th><th>Heure</th><th>Niveaux</th>";
  for (const char* t : CountTitles) table += std::string("<th>") + t + "</th>";
  table += "<th>Score</th><th>Appréciation</th></tr></thead><tbody>\n";
  for (const ReportRow* r : runs) {
    std::string levels;
    // Levels are listed from 1: a run that worked the first and third reads "1, 3".
    for (int k = 0; k < ReportLevels; ++k)
      if (r->worked[k]) levels += (levels.empty() ? "" : ", ") + std::to_string(k + 1);
    table += std::string(RowOpen(*r)) + "<td>" + DateText(r->date) + "</td><td>" + TimeText(r->date) + "</td><td>" +
             levels + "</td>" + Counts(r->total, r->complete) + NumberCell(r->score, r->complete) + EndCell(*r, false) +
             "</tr>\n";
  }
  // Closes the table and also the div that Wide opened before it.
  return table + "</tbody></table></div>\n";
}

// Each pupil's runs, in the rows' order (already by pupil, then date).
void PupilSections(const ReportTable& rows, ReportOut& out) {
  // With pupils A, A, B the first turn takes rows 0 and 1 and the next starts at 2. Row i always
  // matches itself, so each turn moves on by at least one row. In unsorted rows a pupil would get
  // several sections.
  for (size_t i = 0; i < rows.size();) {
    // The pointers lead into rows, which must not change while the section is built.
    std::vector<const ReportRow*> runs;
    size_t j = i;
    for (; j < rows.size() && rows[j].pupil == rows[i].pupil; ++j) runs.push_back(&rows[j]);
    Put(out, "<section class=\"eleve\"><h3>" + HtmlEscaped(rows[i].name) + "</h3>\n" + PupilRuns(runs) +
                 ScoreChart(runs) + LevelChart(runs) + "</section>\n");
    i = j;
  }
}

void Problems(const std::vector<LogProblem>& problems, size_t count, ReportOut& out) {
  if (count == 0) return;
  Put(out, "<h2 class=\"alerte\">Lignes illisibles</h2>\n<ul id=\"illisibles\">\n");
  // count may exceed the problems kept: with 250 found and 100 kept, 100 are listed and the last
  // line tells of 150 others.
  const size_t shown = std::min(problems.size(), ShownProblems);
  for (size_t i = 0; i < shown; ++i) Put(out, "<li>" + HtmlEscaped(ProblemText(problems[i])) + "</li>\n");
  Put(out, "</ul>\n");
  if (count > shown)
    Put(out, "<p id=\"autres\" class=\"alerte\">… et " + std::to_string(count - shown) +
                 " autre(s) ligne(s) illisible(s), que la commande tav-bilan nomme toutes.</p>\n");
}

std::string Summary(const ReportTable& rows, size_t problemCount) {
  size_t pupils = 0, cut = 0, none = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Counts a pupil at each change from the row before: A, A, B gives 2. The test on i comes
    // first, so that row 0 does not look at a row before it.
    pupils += i == 0 || rows[i].pupil != rows[i - 1].pupil;
    none += NoLevel(rows[i]);
    // A run without any level is left out here, since it is counted on its own in none.
    cut += !rows[i].complete && !NoLevel(rows[i]);
  }
  return "<p>" + std::to_string(rows.size()) + " passage(s) de " + std::to_string(pupils) + " élève(s) ; " +
         std::to_string(cut) + " passage(s) incomplet(s) ; " + std::to_string(none) + " sans aucun niveau ; " +
         std::to_string(problemCount) + " ligne(s) illisible(s). Un clic sur le titre d'une colonne trie le tableau.</p>\n";
}

}  // namespace

void WriteReportHtml(const ReportTable& rows, const std::vector<LogProblem>& problems, size_t problemCount,
                     ReportOut& out) {
  // ReportHtml may be called without a count, which is then 0; the length of the list stands in
  // for it, so the problems given are still shown.
  problemCount = std::max(problemCount, problems.size());
  // The page must begin with exactly these two strings: main.cpp hands the same pair to
  // WriteReport as the mark by which an existing page is known as one of these reports. Change
  // both places together.
  Put(out, std::string("<!DOCTYPE html>\n") + ReportHtmlMark +
               "\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<title>TAV : bilan de la classe</title>\n" + Style + "</head>\n<body>\n<h1>TAV : bilan de la classe</h1>\n" +
               Summary(rows, problemCount) +
               "<p>Par niveau et au total : bons et mauvais placements, points, minutes, objets.</p>\n" +
               Wide + "<table id=\"classe\" class=\"tri\">\n" + ClassHead() + "<tbody>\n");
  for (const ReportRow& r : rows) Put(out, ClassRow(r));
  Put(out, "</tbody></table></div>\n");
  Problems(problems, problemCount, out);
  Put(out, "<h2>Par élève</h2>\n");
  PupilSections(rows, out);
  // The script comes last because it looks for the tables and measures their width as soon as it
  // runs; placed in the head, it would find none.
  Put(out, std::string(Script) + "</body>\n</html>\n");
  FlushReport(out);
}

std::string ReportHtml(const ReportTable& rows, const std::vector<LogProblem>& problems, size_t problemCount) {
  // No flush function is set here, so the whole page gathers in out.text.
  ReportOut out;
  WriteReportHtml(rows, problems, problemCount, out);
  return out.text;
}
