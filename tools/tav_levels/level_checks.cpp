/*
 * Decodes a level file record by record and sorts what it finds into three lists: problems,
 * warnings and notes. CheckLevelFile reads the bytes, turns away other kinds of file, then passes
 * each record through CheckRecordContent, WarnRecordContent and NoteRecordContent, whose lines it
 * prefixes with the object's number. Problems are judged mainly on the bounding boxes of the
 * stored points, warnings and notes mostly on the lines that MergeLines makes of the stored
 * chains. A record that CheckObjectRecord refuses gets one problem and nothing else, since the
 * later steps use its counts and view codes as they stand.
 */
#include "tools/tav_levels/level_checks.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "tools/tav_levels/input_file.h"
#include "tools/tav_levels/projection.h"
#include "tools/tav_levels/record_builder.h"
#include "tools/tav_levels/visibility.h"

namespace {

// The distance between two parallel segments that overlap along their direction by more
// than a point; 0 for any other pair, and for two pieces of one line.
double ParallelGap(const Segment2& one, const Segment2& other) {
  const Vec2 d = one.b - one.a;
  const double length = Length(d);
  const Vec2 e = other.b - other.a;
  // Comparing with the product of both lengths makes the tolerance a sine of 0.001 whatever the
  // segments' size. The length tests also protect the division below.
  if (length < 1e-9 || Length(e) < 1e-9 || std::fabs(Cross(d, e)) > 1e-3 * length * Length(e)) return 0;
  const Vec2 u = d * (1 / length);
  const double gap = std::fabs(Cross(u, other.a - one.a));
  if (gap < 1e-6) return 0;
  // Projects other on one's direction, measured from one.a, and keeps the shared stretch. With one
  // from (0,0) to (10,0) and other from (8,3) to (20,3), from is 8, to is 20, the overlap is 10 -
  // 8 = 2 and the gap 3. If other began at x = 10, the overlap and the result would be 0.
  const double from = std::min(Dot(u, other.a - one.a), Dot(u, other.b - one.a));
  const double to = std::max(Dot(u, other.a - one.a), Dot(u, other.b - one.a));
  return std::min(to, length) - std::max(from, 0.0) > 1e-6 ? gap : 0;
}

struct Box {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int Width() const { return maxX - minX; }
  int Height() const { return maxY - minY; }
};

// Pen-ups are no place of the drawing. A chain of pen-ups alone has an empty box.
Box BoxOf(const DrawPoint* points, int count) {
  // Points are numbered from 1. The box starts from the first real point, not from zeros, which
  // would stretch it to the origin.
  int first = 1;
  while (first <= count && IsPenUp(points[first])) ++first;
  if (first > count) return {};
  Box box{points[first].x, points[first].x, points[first].y, points[first].y};
  for (int j = first; j <= count; ++j) {
    if (IsPenUp(points[j])) continue;
    box.minX = std::min<int>(box.minX, points[j].x);
    box.maxX = std::max<int>(box.maxX, points[j].x);
    box.minY = std::min<int>(box.minY, points[j].y);
    box.maxY = std::max<int>(box.maxY, points[j].y);
  }
  return box;
}

}  // namespace

// Points run from 1 to count, so j stops at count - 1, and a count of 0 or 1 gives no segment.
// With a pen-up third of five points, the pairs 1-2 and 4-5 are kept, 2-3 and 3-4 dropped.
std::vector<Segment2> ChainSegments(const DrawPoint* points, int count) {
  std::vector<Segment2> segments;
  for (int j = 1; j < count; ++j)
    if (!IsPenUp(points[j]) && !IsPenUp(points[j + 1]))
      segments.push_back({{double(points[j].x), double(points[j].y)}, {double(points[j + 1].x), double(points[j + 1].y)}});
  return segments;
}

namespace {

void CheckFit(const Drawing& d, const std::string& title, bool perspective, std::vector<std::string>& problems) {
  const Box box = BoxOf(d.visible, d.visibleCount);
  // Perspectives are tested at scale 2, views at scale 3. That allows 84 x 83 units for a
  // perspective and 73 x 70 for a view: 73 * 3 = 219 fits in 220, 74 * 3 = 222 does not.
  const bool fits = perspective ? box.Width() * 2 <= 168 && box.Height() * 2 <= 166
                                : box.Width() * 3 <= 220 && box.Height() * 3 <= 210 && box.Width() <= 80 &&
                                      box.Height() <= 74;
  if (!fits)
    problems.push_back(title + " : " + std::to_string(box.Width()) + " x " + std::to_string(box.Height()) +
                       " ne tient pas dans son cadre");
  // A view's frame clips what lies left of X = 0 and above the frame's height.
  else if (!perspective && (box.minX < 0 || box.maxY * 3 > 210 || box.maxY > 74))
    problems.push_back(title + " : coordonnées hors de 0..73 x 0..70, le cadre couperait le dessin");
  if (d.hiddenCount > 0) {
    const Box hidden = BoxOf(d.hidden, d.hiddenCount);
    if (hidden.minX < box.minX || hidden.maxX > box.maxX || hidden.minY < box.minY || hidden.maxY > box.maxY)
      problems.push_back(title + " : traits cachés hors du contour");
  }
}

void CheckPerspective(const Drawing& d, const std::string& title, std::vector<std::string>& problems) {
  // Codes 2 to 7 name the six views, so a perspective must not carry one.
  if (d.viewCode >= 2 && d.viewCode <= 7)
    problems.push_back(title + " : porte le code de vue " + std::to_string(d.viewCode));
  if (d.hiddenCount > 0) problems.push_back(title + " : une perspective n'a pas de traits cachés");
}

// Sizes that the views must share: the width of Face, Arrière, Dessus and Dessous; the
// height of Face, Arrière, Droite and Gauche; the depth, across Droite and Gauche and up
// Dessus and Dessous.
void CheckProjection(const Box* views, std::vector<std::string>& problems) {
  struct Rule { int code; bool height; };
  // Each row is one shared size; each entry gives a view code and whether the size is read up or
  // across that view. The first entry is the reference: if Face is 40 wide and the other three 42,
  // three problems come out, each against Face. Sizes are whole units and must be equal, without
  // tolerance.
  const Rule rules[3][4] = {{{2, false}, {7, false}, {5, false}, {6, false}},
                            {{2, true}, {7, true}, {3, true}, {4, true}},
                            {{3, false}, {4, false}, {5, true}, {6, true}}};
  const char* const names[3] = {"largeur", "hauteur", "profondeur"};
  for (int r = 0; r < 3; ++r) {
    const auto size = [&](Rule u) { return u.height ? views[u.code].Height() : views[u.code].Width(); };
    for (int k = 1; k < 4; ++k)
      if (size(rules[r][k]) != size(rules[r][0]))
        problems.push_back(DrawingTitle(rules[r][k].code) + " : " + names[r] + " " + std::to_string(size(rules[r][k])) +
                           " au lieu de " + std::to_string(size(rules[r][0])) + " (" + DrawingTitle(rules[r][0].code) + ")");
  }
}

// The closest pair of parallel lines of a view that run side by side, visible or hidden:
// 0 when there is none. Lines on one line, or that only meet end to end, do not count.
double SmallestParallelGap(const ViewLines& lines) {
  std::vector<Segment2> all = lines.visible;
  all.insert(all.end(), lines.hidden.begin(), lines.hidden.end());
  double smallest = 0;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const double gap = ParallelGap(all[i], all[j]);
      // A smallest of 0 means none found yet, which works because ParallelGap returns 0 for pairs
      // that do not count.
      if (gap > 0 && (smallest == 0 || gap < smallest)) smallest = gap;
    }
  return smallest;
}

// Two lines of one kind that leave one point almost in the same direction read as one
// line with a kink, or as a line drawn twice. A visible line that goes on hidden is one
// line whose two parts rounding may tilt apart by a hair: it is no kink.
constexpr double KinkSine = 0.0872;  // 5 degrees

bool FindKink(const std::vector<Segment2>& lines, Vec2& at) {
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j)
      for (Vec2 p : {lines[i].a, lines[i].b}) {
        // Only an end of line i that is also an end of line j goes on; u and v then both point
        // away from it.
        if (Length(lines[j].a - p) > 1e-9 && Length(lines[j].b - p) > 1e-9) continue;
        const Vec2 u = (Length(lines[i].a - p) < 1e-9 ? lines[i].b : lines[i].a) - p;
        const Vec2 v = (Length(lines[j].a - p) < 1e-9 ? lines[j].b : lines[j].a) - p;
        const double sine = std::fabs(Cross(u, v)) / (Length(u) * Length(v));
        // The positive dot product leaves out a line that goes straight on past p, and the lower
        // bound leaves out equal directions. Lines from (0,0) to (20,0) and (20,1) give a sine of
        // about 0.05, a kink; with (20,2) it is about 0.0995, none.
        if (Dot(u, v) > 0 && sine > 1e-9 && sine < KinkSine) return at = p, true;
      }
  return false;
}

void WarnView(const Drawing& d, const std::string& title, std::vector<std::string>& warnings) {
  const Box box = BoxOf(d.visible, d.visibleCount);
  if (std::min(box.Width(), box.Height()) < MinViewSide)
    warnings.push_back(title + " : " + std::to_string(box.Width()) + " x " + std::to_string(box.Height()) +
                       ", moins de " + std::to_string(MinViewSide) + " points de côté dans sa vignette");
  ViewLines lines;
  MergeLines(ChainSegments(d.visible, d.visibleCount), ChainSegments(d.hidden, d.hiddenCount), lines);
  const double gap = SmallestParallelGap(lines);
  // The margin lets a gap of MinLineGap pass when rounding leaves it a hair short.
  if (gap > 0 && gap < MinLineGap - 1e-6) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.3g", gap);
    warnings.push_back(title + " : traits parallèles à " + shown + " unité" + (gap >= 2 ? "s" : "") +
                       " l'un de l'autre, trop près pour les lire (" + std::to_string(MinLineGap) + " au moins)");
  }
  Vec2 at;
  // Hidden lines are searched only when the visible ones have no kink, so a view gets at most one
  // such warning and at holds the point it names.
  if (FindKink(lines.visible, at) || FindKink(lines.hidden, at))
    warnings.push_back(title + " : deux traits partent du point (" + std::to_string(std::lround(at.x)) + " ; " +
                       std::to_string(std::lround(at.y)) + ") presque dans la même direction, un pli qui se lit mal");
}

// The six views' lines, by view code, merged as the pupil sees them.
void ViewsOf(const ObjectRecordType& record, ViewLines* lines) {
  // Drawings are filed by the code they carry, not by their place in the record: code 2 goes to
  // lines[1], code 7 to lines[6]. The code serves as an index without a test here, so callers run
  // CheckObjectRecord first and pass eight entries.
  for (int i = 2; i <= 7; ++i) {
    const Drawing& d = record.drawing[i];
    MergeLines(ChainSegments(d.visible, d.visibleCount), ChainSegments(d.hidden, d.hiddenCount), lines[d.viewCode - 1]);
  }
}

}  // namespace

void WarnRecordContent(const ObjectRecordType& record, std::vector<std::string>& warnings) {
  std::string problem;
  if (!CheckObjectRecord(record, problem)) return;
  // A view with fewer than two visible points has no line to judge; CheckRecordContent reports it
  // as a problem.
  for (int i = 2; i <= 7; ++i)
    if (record.drawing[i].visibleCount >= 2) WarnView(record.drawing[i], DrawingTitle(record.drawing[i].viewCode), warnings);
  ViewLines lines[8];
  ViewsOf(record, lines);
  if (AllViewsAlike(lines)) warnings.push_back(AllAlikeWarning);
  if (const std::string nearly = NearlyAlikeWarning(lines); !nearly.empty()) warnings.push_back(nearly);
}

void NoteRecordContent(const ObjectRecordType& record, std::vector<std::string>& notes) {
  std::string problem;
  if (!CheckObjectRecord(record, problem)) return;
  ViewLines lines[8];
  ViewsOf(record, lines);
  if (AllViewsAlike(lines)) return;  // a warning says it
  // Here i and j are view codes, hence the - 1. Each equal pair gives its own note, so three equal
  // views give three.
  for (int i = 2; i <= 7; ++i)
    for (int j = i + 1; j <= 7; ++j)
      if (SameDrawing(lines[i - 1], lines[j - 1]))
        notes.push_back(DrawingTitle(i) + " et " + DrawingTitle(j) +
                        " pareilles (pièce symétrique) : l'une vaut l'autre à chacune des deux places");
}

void CheckRecordContent(const ObjectRecordType& record, std::vector<std::string>& problems) {
  std::string problem;
  if (!CheckObjectRecord(record, problem)) {
    problems.push_back(Utf8(problem));
    return;
  }
  Box boxes[8];
  bool complete = true;
  for (int i = 1; i <= 8; ++i) {
    const Drawing& d = record.drawing[i];
    const bool perspective = i == 1 || i == 8;
    const std::string title = perspective ? DrawingTitle(i) : DrawingTitle(d.viewCode);
    if (perspective) CheckPerspective(d, title, problems);
    if (d.visibleCount < 2) {
      problems.push_back(title + " : aucun trait visible");
      // The projection rules do without a perspective but not without a view, whose box would stay
      // 0 x 0 and be reported as a wrong size.
      complete = complete && perspective;
      continue;
    }
    CheckFit(d, title, perspective, problems);
    if (perspective) continue;
    boxes[d.viewCode] = BoxOf(d.visible, d.visibleCount);
  }
  if (!complete) return;
  CheckProjection(boxes, problems);
}

std::string OtherKindOfFile(const std::string& path, const std::string& bytes) {
  // The length test keeps the pointer from starting before the name. A name in .stl settles it
  // whatever the bytes; the comparisons below go by content, and a file shorter than the text
  // sought is simply no match.
  const bool stlName = path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".stl") == 0;
  if (stlName || bytes.compare(0, 6, "solid ") == 0)
    return "modèle STL, pas un fichier de niveau (tav-levels build SORTIE.NBR MODELE.stl en fait un)";
  if (bytes.compare(0, 4, "\x89PNG") == 0) return "image PNG, pas un fichier de niveau";
  return "";
}

bool CheckLevelFile(const std::string& path, std::vector<std::string>& problems, std::vector<std::string>& warnings,
                    std::vector<std::string>& notes, int& objects) {
  objects = 0;
  std::string bytes, problem;
  if (!ReadInputFile(path, LevelByteLimit, bytes, problem)) {
    problems.push_back(problem);
    return false;
  }
  if (const std::string kind = OtherKindOfFile(path, bytes); !kind.empty()) {
    problems.push_back(kind);
    // True although the file is no level: the return value only says whether it could be read, and
    // the verdict lies in problems.
    return true;
  }
  // With records of 4848 bytes, a file of 10 000 holds 2 objects and 304 bytes too many, and the 2
  // are still checked. An empty file gets only the first message below, one shorter than a record
  // gets both.
  objects = static_cast<int>(bytes.size() / DrawingBytes / 8);
  if (objects == 0) problems.push_back("aucun objet");
  if (bytes.size() % (8 * DrawingBytes) != 0)
    problems.push_back("fin de fichier incomplète (" + std::to_string(bytes.size() % (8 * DrawingBytes)) +
                       " octets de trop)");
  for (int n = 0; n < objects; ++n) {
    ObjectRecordType record;
    DecodeObjectRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + static_cast<size_t>(n) * 8 * DrawingBytes, record);
    // The three checks append to found, so it is emptied between them; otherwise a problem would
    // be listed again as a warning.
    std::vector<std::string> found;
    CheckRecordContent(record, found);
    for (const std::string& f : found) problems.push_back("objet " + std::to_string(n + 1) + ", " + f);
    found.clear();
    WarnRecordContent(record, found);
    for (const std::string& f : found) warnings.push_back("objet " + std::to_string(n + 1) + ", " + f);
    found.clear();
    NoteRecordContent(record, found);
    for (const std::string& f : found) notes.push_back("objet " + std::to_string(n + 1) + ", " + f);
  }
  return true;
}
