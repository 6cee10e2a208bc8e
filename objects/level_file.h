// Level files: headerless sequences of 4848-byte object records, little-endian 16-bit
// fields. An object record is eight drawings of 606 bytes: drawings 1 and 8 are the two
// cavalier perspectives, 2 to 7 the six views. A drawing:
//   offset 0   VisibleCount (0..100)
//   offset 2   ViewCode (2..7 for a view; outside 2..7 for a perspective)
//   offset 4   100 visible points, point j at 4j: X then Y
//   offset 404 HiddenCount (0..50)
//   offset 406 50 hidden points, point j at 402 + 4j: X then Y
// Drawing coordinates have X to the right and Y upwards.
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

// Checks one record as the program needs it: counts within 0..100 and 0..50, drawings 2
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
