// Level files (extension .NBR, "TAV1.NBR" to "TAV4.NBR"): headerless sequences of
// 4848-byte object records, little-endian 16-bit two's complement fields, no header,
// trailer or checksum. Record n (from 0) starts at byte 4848 n; a trailing part shorter
// than a record is no object. A level holds at most 20 objects.
//
// An object record is eight drawings of 606 bytes, drawing i (1..8) at byte 606 (i - 1):
// drawings 1 and 8 are the two cavalier perspectives (1 shown first, 8 after the pupil
// switches), 2 to 7 the six views in any order (shuffled after reading). A drawing:
//   offset 0   VisibleCount  int16, 0..100
//   offset 2   ViewCode      int16, 2..7 for a view (ViewCodes below); outside 2..7 for a
//                            perspective
//   offset 4   VisiblePoints 100 points, point j (1..100) at 4j: X then Y, int16 each;
//                            only points 1..VisibleCount are used
//   offset 404 HiddenCount   int16, 0..50
//   offset 406 HiddenPoints  50 points, point j (1..50) at 402 + 4j: X then Y; only
//                            points 1..HiddenCount are used
// Coordinates are drawing units, X to the right and Y upwards, origin free: a drawing is
// placed on screen by the bounding box of its visible chain. One unit is one design pixel
// in a thumbnail, 1.5 in a place frame, 2 in the perspective frame.
//
// Each path is a chain: point k is joined to point k + 1. A chain of 0 or 1 point draws
// nothing. The visible chain is drawn solid and thick, the hidden one dotted.
//
// Pen-up: a point whose X and Y are both PenUp (-32768, -32768) lifts the pen, so one
// chain can hold several separate lines (a hole inside an outline, the parts of a view
// that do not touch). Neither the segment into it nor the one out of it is drawn, and it
// counts in no measure (extent, centring, frame fit). It takes one place in the chain, so
// the counts (100 visible, 50 hidden points) include the pen-ups. Files written before
// pen-ups existed hold no such point (-32768 lies far outside any drawing) and read and
// draw exactly as they always did.
#pragma once

#include <cstdint>
#include <string>

constexpr int DrawingBytes = 606;
constexpr int MaxVisiblePoints = 100;
constexpr int MaxHiddenPoints = 50;

// View codes.
enum ViewCodes : int16_t { ViewFace = 2, ViewDroite = 3, ViewGauche = 4, ViewDessus = 5, ViewDessous = 6, ViewArriere = 7 };

struct DrawPoint {
  int16_t x;
  int16_t y;
};

// Both coordinates of a pen-up point.
constexpr int16_t PenUp = -32768;
constexpr bool IsPenUp(DrawPoint p) { return p.x == PenUp && p.y == PenUp; }

struct Drawing {
  int16_t visibleCount;
  int16_t viewCode;
  DrawPoint visible[MaxVisiblePoints + 1];  // [1..100]
  int16_t hiddenCount;
  DrawPoint hidden[MaxHiddenPoints + 1];    // [1..50]
};

struct ObjectRecordType {
  Drawing drawing[9];  // [1..8]
};

extern ObjectRecordType ObjectRecord;  // the current object

// Byte-exact conversion between the stored record and the in-memory one.
void DecodeObjectRecord(const uint8_t* bytes, ObjectRecordType& record);
void EncodeObjectRecord(const ObjectRecordType& record, uint8_t* bytes);

// Reads record ObjectNumber of LevelFile into ObjectRecord and shuffles drawings 2..7
// with ten draws of Random(6). False when the record cannot be read or is not sound
// (CheckObjectRecord); ObjectRecord is then left empty and no draw is made.
bool ReadObject();

// The first drawing, from 1 to 8, carrying the view code; 0 when none does.
int16_t FindDrawing(int16_t viewCode);

// The views of the two codes exchange their codes, each drawing staying in its thumbnail;
// nothing changes when either code is carried by no view.
void ExchangeViewCodes(int16_t codeA, int16_t codeB);

// Checks one record as the program needs it: counts within 0..100 and 0..50 (pen-ups
// included, as they take their places in the chains; any coordinates, pen-ups or not,
// are sound since the drawing holds them off the screen), drawings 2
// to 7 carrying the six view codes once each, drawings 1 and 8 carrying none of them. On
// a fault, problem says what is wrong, in French, code page 437
// ("dessin 3 : 120 points visibles (100 au plus)", "la vue de Face manque").
bool CheckObjectRecord(const ObjectRecordType& record, std::string& problem);

// Opens the named level file (read-write, as the level list will) and checks every whole
// record; a trailing part shorter than a record is no object and is ignored, and a file
// of no records is sound. On a fault, problem names the object (counted from 1) and what
// is wrong, in French, code page 437: "objet 3, dessin 5 : 120 points visibles (100 au
// plus)", "objet 2 : la vue de Face manque", "le fichier ne s'ouvre pas".
bool CheckLevelFileContents(const std::string& name, std::string& problem);

void ResetObjectState();
