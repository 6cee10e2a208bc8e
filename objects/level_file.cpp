/*
 * Turns level file records into drawings in memory and back, and decides whether a record is fit
 * for use. ReadObject takes one record through decoding, checking and shuffling into the global
 * ObjectRecord, where FindDrawing and ExchangeViewCodes then look views up by code.
 * CheckLevelFileContents runs the same decoding and checking over a whole file without touching
 * ObjectRecord. The checks stop at the first fault and describe it in a string that each caller
 * may prefix.
 */
#include "objects/level_file.h"

#include <array>
#include <utility>

#include "app/run_state.h"
#include "objects/view_drawing.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/random.h"

ObjectRecordType ObjectRecord;

namespace {

constexpr int VisiblePointsOffset = 4;
// The visible points fill 100 * 4 bytes from offset 4, hence 404; the 50 hidden ones run from 406
// to 606, the size of a drawing.
constexpr int HiddenCountOffset = 404;
constexpr int HiddenPointsOffset = 406;
constexpr int Perspectives[2] = {1, 8};

// Joining the bytes as unsigned before the signed cast keeps the sign bit: 00 then 80 hex gives
// 8000 hex, which is -32768, the pen-up coordinate.
int16_t GetWord(const uint8_t* bytes, int offset) {
  const auto low = static_cast<uint16_t>(bytes[offset]);
  const auto high = static_cast<uint16_t>(bytes[offset + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

void PutWord(uint8_t* bytes, int offset, int16_t value) {
  const auto word = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(word & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(word >> 8);
}

// All 150 points are read whatever the counts say, so the unused ones survive a later encoding.
// The counts are stored as found; CheckCounts judges them afterwards.
void DecodeDrawing(const uint8_t* bytes, Drawing& drawing) {
  drawing = Drawing{};
  drawing.visibleCount = GetWord(bytes, 0);
  drawing.viewCode = GetWord(bytes, 2);
  for (int j = 1; j <= MaxVisiblePoints; ++j) {
    drawing.visible[j].x = GetWord(bytes, VisiblePointsOffset + 4 * (j - 1));
    drawing.visible[j].y = GetWord(bytes, VisiblePointsOffset + 4 * (j - 1) + 2);
  }
  drawing.hiddenCount = GetWord(bytes, HiddenCountOffset);
  for (int j = 1; j <= MaxHiddenPoints; ++j) {
    drawing.hidden[j].x = GetWord(bytes, HiddenPointsOffset + 4 * (j - 1));
    drawing.hidden[j].y = GetWord(bytes, HiddenPointsOffset + 4 * (j - 1) + 2);
  }
}

void EncodeDrawing(const Drawing& drawing, uint8_t* bytes) {
  PutWord(bytes, 0, drawing.visibleCount);
  PutWord(bytes, 2, drawing.viewCode);
  for (int j = 1; j <= MaxVisiblePoints; ++j) {
    PutWord(bytes, VisiblePointsOffset + 4 * (j - 1), drawing.visible[j].x);
    PutWord(bytes, VisiblePointsOffset + 4 * (j - 1) + 2, drawing.visible[j].y);
  }
  PutWord(bytes, HiddenCountOffset, drawing.hiddenCount);
  for (int j = 1; j <= MaxHiddenPoints; ++j) {
    PutWord(bytes, HiddenPointsOffset + 4 * (j - 1), drawing.hidden[j].x);
    PutWord(bytes, HiddenPointsOffset + 4 * (j - 1) + 2, drawing.hidden[j].y);
  }
}

// Relies on the six view codes being consecutive.
bool IsViewCode(int16_t code) { return code >= ViewFace && code <= ViewArriere; }

// The shuffle keeps the perspectives in place, so the thumbnails' order tells the pupil
// nothing while the perspective frame always opens on the first one.
void ShuffleViews() {
  for (int round = 0; round < 5; ++round) {
    // A draw of 0 to 5 gives a drawing from 2 to 7. Both draws may agree, and the swap then
    // changes nothing. Whole drawings move, view code included, so FindDrawing still finds each
    // view.
    const int a = 2 + Random(6);
    const int b = 2 + Random(6);
    std::swap(ObjectRecord.drawing[a], ObjectRecord.drawing[b]);
  }
}

// CheckOpenedLevelFile recognises a drawing's fault by the word this prefix starts with, so the
// two must change together.
std::string DrawingPrefix(int drawing) { return "dessin " + std::to_string(drawing) + " : "; }

bool CheckCounts(const Drawing& drawing, int index, std::string& problem) {
  if (drawing.visibleCount < 0 || drawing.visibleCount > MaxVisiblePoints) {
    problem = DrawingPrefix(index) + std::to_string(drawing.visibleCount) +
              " points visibles (100 au plus)";
    return false;
  }
  if (drawing.hiddenCount < 0 || drawing.hiddenCount > MaxHiddenPoints) {
    problem = DrawingPrefix(index) + std::to_string(drawing.hiddenCount) +
              " points cachés (50 au plus)";
    return false;
  }
  return true;
}

// A perspective carrying a view code would be found by FindDrawing before the view itself.
bool CheckViewCodes(const ObjectRecordType& record, std::string& problem) {
  for (int index : Perspectives) {
    if (IsViewCode(record.drawing[index].viewCode)) {
      problem = DrawingPrefix(index) + "code " + std::to_string(record.drawing[index].viewCode) +
                " sur une perspective";
      return false;
    }
  }
  // Only the range is tested here. Codes 2, 2, 4, 5, 6, 7 pass, and CheckEveryViewPresent then
  // reports 3 as missing.
  for (int index = 2; index <= 7; ++index) {
    if (!IsViewCode(record.drawing[index].viewCode)) {
      problem = DrawingPrefix(index) + "code de vue " +
                std::to_string(record.drawing[index].viewCode) + " (2 à 7)";
      return false;
    }
  }
  return true;
}

// With six drawings already known to hold codes within 2..7, finding all six codes also proves
// that none is repeated.
bool CheckEveryViewPresent(const ObjectRecordType& record, std::string& problem) {
  // Indexed by view code, so the first two entries only fill the places of 0 and 1.
  static const char* const names[8] = {"", "", "la vue de Face", "la vue de Droite",
                                       "la vue de Gauche", "la vue de Dessus",
                                       "la vue de Dessous", "la vue d'Arrière"};
  for (int16_t code = ViewFace; code <= ViewArriere; ++code) {
    bool found = false;
    for (int index = 2; index <= 7; ++index) found = found || record.drawing[index].viewCode == code;
    if (!found) {
      problem = std::string(names[code]) + " manque";
      return false;
    }
  }
  return true;
}

bool CheckOpenedLevelFile(RecordFile& file, std::string& problem) {
  const int32_t count = RecordFileCount(file);
  if (count < 0) {
    problem = "taille du fichier illisible";
    return false;
  }
  std::array<uint8_t, RecordBytes> bytes{};
  ObjectRecordType record;
  for (int32_t n = 0; n < count; ++n) {
    const std::string object = "objet " + std::to_string(n + 1);
    if (!RecordFileRead(file, n, bytes.data())) {
      problem = object + " : lecture impossible";
      return false;
    }
    DecodeObjectRecord(bytes.data(), record);
    // "objet 3, dessin 5 : ..." for a fault of one drawing, "objet 2 : ..." for the object's.
    std::string what;
    if (!CheckObjectRecord(record, what)) {
      // With position 0, rfind can match only at the start, which makes this a prefix test.
      problem = object + (what.rfind("dessin", 0) == 0 ? ", " : " : ") + what;
      return false;
    }
  }
  return true;
}

}  // namespace

void DecodeObjectRecord(const uint8_t* bytes, ObjectRecordType& record) {
  // Entry 0 has no bytes in the record; clearing it leaves nothing from an earlier decoding.
  record.drawing[0] = Drawing{};
  for (int i = 1; i <= 8; ++i) DecodeDrawing(bytes + (i - 1) * DrawingBytes, record.drawing[i]);
}

// The buffer must hold 8 * 606 = 4848 bytes. Drawings are written in their present order, so a
// shuffled record is stored shuffled.
void EncodeObjectRecord(const ObjectRecordType& record, uint8_t* bytes) {
  for (int i = 1; i <= 8; ++i) EncodeDrawing(record.drawing[i], bytes + (i - 1) * DrawingBytes);
}

bool ReadObject() {
  std::array<uint8_t, RecordBytes> bytes{};
  // Emptied before anything can fail, so no failure leaves the previous object in place.
  ObjectRecord = ObjectRecordType{};
  if (!RecordFileRead(LevelFile, ObjectNumber, bytes.data())) return false;
  ObjectRecordType record;
  DecodeObjectRecord(bytes.data(), record);
  // The file was checked when it was opened, but it may have been replaced since.
  std::string problem;
  if (!CheckObjectRecord(record, problem)) return false;
  // Only a record that passed the check gets here, and the shuffle comes last so that a refused
  // one uses up no random draws.
  ObjectRecord = record;
  ShuffleViews();
  return true;
}

int16_t FindDrawing(int16_t viewCode) {
  for (int16_t i = 1; i <= 8; ++i) {
    if (ObjectRecord.drawing[i].viewCode == viewCode) return i;
  }
  return 0;
}

void ExchangeViewCodes(int16_t codeA, int16_t codeB) {
  // Both places are found before either code changes; a lookup after the first change could find
  // the wrong drawing.
  const int16_t a = FindDrawing(codeA), b = FindDrawing(codeB);
  if (a < 2 || a > 7 || b < 2 || b > 7) return;
  std::swap(ObjectRecord.drawing[a].viewCode, ObjectRecord.drawing[b].viewCode);
}

bool CheckObjectRecord(const ObjectRecordType& record, std::string& problem) {
  problem.clear();
  bool sound = true;
  // The loop ends at the first fault, so a later drawing cannot overwrite its message.
  for (int index = 1; index <= 8 && sound; ++index) sound = CheckCounts(record.drawing[index], index, problem);
  // The order matters: the presence check proves uniqueness only once the codes are known to be in
  // range.
  sound = sound && CheckViewCodes(record, problem) && CheckEveryViewPresent(record, problem);
  problem = Cp(problem);
  return sound;
}

bool CheckLevelFileContents(const std::string& name, std::string& problem) {
  problem.clear();
  RecordFile file;
  if (!RecordFileOpen(file, name)) {
    problem = Cp("le fichier ne s'ouvre pas");
    return false;
  }
  // The result is kept until the file is closed, so a faulty file is closed as well.
  const bool sound = CheckOpenedLevelFile(file, problem);
  RecordFileClose(file);
  return sound;
}

void ResetObjectState() {
  ObjectRecord = ObjectRecordType{};
  // These measures and shifts describe the last drawing measured, so they are cleared along with
  // the object.
  ExtentMinX = ExtentMaxX = ExtentMinY = ExtentMaxY = 0;
  ShiftX = ShiftY = 0;
  DrawOriginX = DrawOriginY = 0;
}
