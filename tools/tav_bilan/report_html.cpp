#include "tools/tav_bilan/report_html.h"

#include <cstdio>

#include "tools/tav_bilan/report_chart.h"

namespace {

const char* const Style = R"(<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; margin-bottom: 1em; }
th, td { border: 1px solid #bbb; padding: 2px 5px; white-space: nowrap; }
table.tri { font-size: 12px; }
td.n { text-align: right; }
th[data-col] { cursor: pointer; background: #e8eef6; }
th[data-col]:hover { background: #d0dcec; }
tr.incomplet td { background: #fff3cd; }
.alerte { color: #8a4b00; font-weight: bold; }
section.eleve { margin-top: 1.5em; border-top: 1px solid #ccc; }
svg.graphe { margin-right: 1em; font-size: 10px; }
svg .grille { stroke: #ddd; } svg .courbe { fill: none; stroke: #2a5db0; stroke-width: 2; }
svg .point { fill: #2a5db0; } svg .bon { fill: #3a9a3a; } svg .mauvais { fill: #c83a3a; } svg .coupe { fill: #8a4b00; }
</style>
)";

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
</script>
)";

const char* const CountTitles[5] = {"Bons", "Mauvais", "Points", "Minutes", "Objets"};
// The class table's five columns a level, short enough for thirty columns on a screen.
const char* const ShortTitles[5] = {"bons", "mauv.", "pts", "mn", "obj."};

std::string SortKey(const LogDate& d) {
  char key[32];
  std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute);
  return key;
}

std::string Cell(const std::string& shown, const std::string& key, bool number) {
  return std::string(number ? "<td class=\"n\"" : "<td") + " data-v=\"" + HtmlEscaped(key) + "\">" + HtmlEscaped(shown) +
         "</td>";
}

std::string NumberCell(int v, bool shown) {
  return shown ? Cell(std::to_string(v), std::to_string(v), true) : Cell("", "", true);
}

std::string Counts(const LogCounts& c, bool shown) {
  return NumberCell(c.right, shown) + NumberCell(c.wrong, shown) + NumberCell(c.points, shown) +
         NumberCell(c.minutes, shown) + NumberCell(c.objects, shown);
}

std::string Sortable(int& col, const std::string& title, bool number, const char* span) {
  return "<th" + std::string(span) + " data-col=\"" + std::to_string(col++) + "\"" + (number ? " data-num=\"1\"" : "") +
         ">" + title + "</th>";
}

std::string ClassHead() {
  // One title after the other: the operands of one expression may be computed in any
  // order, and the numbers of the columns would follow it.
  int col = 0;
  std::string first = "<tr>";
  for (const char* t : {"Élève", "Date", "Heure"}) first += Sortable(col, t, false, " rowspan=\"2\"");
  std::string second = "<tr>";
  for (int k = 0; k <= ReportLevels; ++k) {
    first += "<th colspan=\"5\">" + (k < ReportLevels ? "Niveau " + std::to_string(k + 1) : std::string("Total")) + "</th>";
    for (const char* t : ShortTitles) second += Sortable(col, t, true, "");
  }
  first += Sortable(col, "Score", true, " rowspan=\"2\"");
  first += Sortable(col, "Appréciation", false, " rowspan=\"2\"");
  first += Sortable(col, "Mode", false, " rowspan=\"2\"");
  return "<thead>" + first + "</tr>\n" + second + "</tr></thead>\n";
}

std::string ClassRow(const ReportRow& r) {
  std::string row = r.complete ? "<tr>" : "<tr class=\"incomplet\">";
  row += Cell(r.name, r.pupil, false) + Cell(DateText(r.date), SortKey(r.date), false) +
         Cell(TimeText(r.date), TimeText(r.date), false);
  for (int k = 0; k < ReportLevels; ++k) row += Counts(r.level[k], r.worked[k]);
  row += Counts(r.total, r.complete) + NumberCell(r.score, r.complete);
  row += r.complete ? Cell(r.evaluation, r.evaluation, false)
                    : "<td class=\"alerte\" data-v=\"\">passage incomplet</td>";
  row += Cell(ModeText(r), ModeText(r), false);
  return row + "</tr>\n";
}

std::string PupilRuns(const std::vector<const ReportRow*>& runs) {
  std::string table = "<table class=\"passages\"><thead><tr><th>Date</th><th>Heure</th><th>Niveaux</th>";
  for (const char* t : CountTitles) table += std::string("<th>") + t + "</th>";
  table += "<th>Score</th><th>Appréciation</th></tr></thead><tbody>\n";
  for (const ReportRow* r : runs) {
    std::string levels;
    for (int k = 0; k < ReportLevels; ++k)
      if (r->worked[k]) levels += (levels.empty() ? "" : ", ") + std::to_string(k + 1);
    table += std::string(r->complete ? "<tr>" : "<tr class=\"incomplet\">") + "<td>" + DateText(r->date) + "</td><td>" +
             TimeText(r->date) + "</td><td>" + levels + "</td>" + Counts(r->total, r->complete) +
             NumberCell(r->score, r->complete) +
             (r->complete ? "<td>" + HtmlEscaped(r->evaluation) + "</td>" : "<td class=\"alerte\">passage incomplet</td>") +
             "</tr>\n";
  }
  return table + "</tbody></table>\n";
}

// Each pupil's runs, in the rows' order (already by pupil, then date).
std::string PupilSections(const std::vector<ReportRow>& rows) {
  std::string html;
  for (size_t i = 0; i < rows.size();) {
    std::vector<const ReportRow*> runs;
    size_t j = i;
    for (; j < rows.size() && rows[j].pupil == rows[i].pupil; ++j) runs.push_back(&rows[j]);
    html += "<section class=\"eleve\"><h3>" + HtmlEscaped(rows[i].name) + "</h3>\n" + PupilRuns(runs) + ScoreChart(runs) +
            LevelChart(runs) + "</section>\n";
    i = j;
  }
  return html;
}

std::string Problems(const std::vector<LogProblem>& problems) {
  if (problems.empty()) return "";
  std::string html = "<h2 class=\"alerte\">Lignes illisibles</h2>\n<ul id=\"illisibles\">\n";
  for (const LogProblem& p : problems) html += "<li>" + HtmlEscaped(ProblemText(p)) + "</li>\n";
  return html + "</ul>\n";
}

std::string Summary(const std::vector<ReportRow>& rows, const std::vector<LogProblem>& problems) {
  size_t pupils = 0, cut = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    pupils += i == 0 || rows[i].pupil != rows[i - 1].pupil;
    cut += !rows[i].complete;
  }
  return "<p>" + std::to_string(rows.size()) + " passage(s) de " + std::to_string(pupils) + " élève(s) ; " +
         std::to_string(cut) + " passage(s) incomplet(s) ; " + std::to_string(problems.size()) +
         " ligne(s) illisible(s). Un clic sur le titre d'une colonne trie le tableau.</p>\n";
}

}  // namespace

std::string ReportHtml(const std::vector<ReportRow>& rows, const std::vector<LogProblem>& problems) {
  std::string html = std::string("<!DOCTYPE html>\n") + ReportHtmlMark +
                     "\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<title>TAV : bilan de la classe</title>\n" + Style + "</head>\n<body>\n<h1>TAV : bilan de la classe</h1>\n" +
                     Summary(rows, problems) + "<p>Par niveau et au total : bons et mauvais placements, points, minutes, objets.</p>\n" +
                     "<table id=\"classe\" class=\"tri\">\n" + ClassHead() + "<tbody>\n";
  for (const ReportRow& r : rows) html += ClassRow(r);
  html += "</tbody></table>\n" + Problems(problems) + "<h2>Par élève</h2>\n" + PupilSections(rows) + Script;
  return html + "</body>\n</html>\n";
}
