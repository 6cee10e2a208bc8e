/*
 * Exercises the level file from raw bytes to a shuffled object in memory: decoding and encoding
 * records, reading one by number, finding a view by its code, and checking a whole file before
 * use. Tests build objects from fixtures, write them to a temporary file and open it as LevelFile.
 * ReadObject then takes the record at ObjectNumber, counted from 0, and fills ObjectRecord with
 * drawings 2 to 7 shuffled. These are shared globals, as is the random generator, so a test seeds
 * it just before a read whose order it wants to predict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/run_state.h"
#include "fixtures/objects/level_fixture.h"
#include "objects/level_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/random.h"
#include "support/headless.h"

namespace {

// Compares the full point arrays, not just the first visibleCount or hiddenCount entries, so stray
// values beyond the counts also show. Points are numbered from 1; slot 0 is left out.
bool SameDrawing(const Drawing& a, const Drawing& b) {
  if (a.visibleCount != b.visibleCount || a.viewCode != b.viewCode || a.hiddenCount != b.hiddenCount)
    return false;
  for (int j = 1; j <= MaxVisiblePoints; ++j)
    if (a.visible[j].x != b.visible[j].x || a.visible[j].y != b.visible[j].y) return false;
  for (int j = 1; j <= MaxHiddenPoints; ++j)
    if (a.hidden[j].x != b.hidden[j].x || a.hidden[j].y != b.hidden[j].y) return false;
  return true;
}

// Decodes without going through a file or the shuffle, which gives the stored order to compare a
// read against.
ObjectRecordType Decoded(const fixture::Object& object) {
  ObjectRecordType record;
  DecodeObjectRecord(fixture::RecordBytes(object).data(), record);
  return record;
}

std::string WriteLevel(const std::vector<uint8_t>& bytes) {
  const std::string path = TempFolder() + "/TAV1.NBR";
  fixture::WriteFile(path, bytes);
  return path;
}

// Resets the run state first, so ObjectNumber is 0 and a test that sets no number reads the first
// object. The trailing bytes follow the last whole record. The function is void because
// ASSERT_TRUE leaves it with a bare return.
void OpenLevel(const std::vector<fixture::Object>& objects, size_t trailing = 0) {
  ResetRunState();
  ASSERT_TRUE(RecordFileOpen(LevelFile, WriteLevel(fixture::FileBytes(objects, trailing))));
}

// The drawing order the five exchanges give for the next ten draws of the generator.
std::array<int, 9> ExpectedOrder() {
  std::array<int, 9> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int round = 0; round < 5; ++round) {
    // Random(6) gives 0 to 5, so both positions fall between 2 and 7 and the perspectives at 1 and
    // 8 stay put. Draws of 0 and 3 exchange positions 2 and 5; equal draws change nothing. The two
    // draws are separate statements because their order matters.
    const int a = 2 + Random(6);
    const int b = 2 + Random(6);
    std::swap(order[a], order[b]);
  }
  return order;
}

}  // namespace

TEST(LevelFile, DecodeReadsEveryFieldAtItsOffsetLowByteFirst) {
  std::vector<uint8_t> bytes(RecordBytes, 0);
  // A drawing takes 606 bytes: two counts and a view code of 2 bytes each, 100 visible points and
  // 50 hidden points of 4 bytes each. Drawing 3 therefore starts at 1212, and visible point 100
  // has its Y at 4 + 99 * 4 + 2 = 402.
  const size_t third = 2 * 606;  // drawing 3
  bytes[third + 0] = 0x02, bytes[third + 1] = 0x01;      // VisibleCount 258
  bytes[third + 2] = 0xFE, bytes[third + 3] = 0xFF;      // ViewCode -2
  bytes[third + 4] = 0x34, bytes[third + 5] = 0x12;      // visible point 1, X
  bytes[third + 6] = 0x00, bytes[third + 7] = 0x80;      // visible point 1, Y: -32768
  bytes[third + 402] = 0xFF, bytes[third + 403] = 0x7F;  // visible point 100, Y
  bytes[third + 404] = 0x07;                             // HiddenCount
  bytes[third + 406] = 0x09;                             // hidden point 1, X
  bytes[third + 604] = 0x01, bytes[third + 605] = 0x02;  // hidden point 50, Y
  bytes[7 * 606 + 2] = 0x05;                             // drawing 8's ViewCode
  ObjectRecordType record;
  DecodeObjectRecord(bytes.data(), record);
  const Drawing& d = record.drawing[3];
  // More than the 100 points a drawing can hold: decoding passes counts through as they are, and
  // the range is checked elsewhere.
  EXPECT_EQ(d.visibleCount, 258);
  EXPECT_EQ(d.viewCode, -2);
  EXPECT_EQ(d.visible[1].x, 0x1234);
  EXPECT_EQ(d.visible[1].y, -32768);
  EXPECT_EQ(d.visible[100].y, 32767);
  EXPECT_EQ(d.hiddenCount, 7);
  EXPECT_EQ(d.hidden[1].x, 9);
  EXPECT_EQ(d.hidden[50].y, 0x0201);
  EXPECT_EQ(record.drawing[8].viewCode, 5);
  // The untouched neighbour stays at zero, so no field has slipped into the wrong drawing.
  EXPECT_EQ(record.drawing[2].viewCode, 0);
}

TEST(LevelFile, EncodeGivesBackEveryByteOfAnyRecord) {
  // The fixed seed gives the same bytes on every run. They include counts and codes no real level
  // would have, which must survive the round trip too.
  std::mt19937 gen(7);
  std::vector<uint8_t> bytes(RecordBytes);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(gen());
  ObjectRecordType record;
  DecodeObjectRecord(bytes.data(), record);
  // Filled with a value other than zero, so that a byte the encoder skips is unlikely to pass as
  // written.
  std::vector<uint8_t> again(RecordBytes, 0xAA);
  EncodeObjectRecord(record, again.data());
  EXPECT_EQ(again, bytes);
}

TEST(LevelFile, ShuffleMovesWholeViewsAndKeepsThePerspectives) {
  const fixture::Object object = fixture::StepBlock();
  const ObjectRecordType stored = Decoded(object);
  for (uint32_t seed : {1u, 2u, 77u, 1234u, 99999u}) {
    // The object under test comes second, so reading the wrong record would be noticed.
    OpenLevel({fixture::Strokes(), object});
    ObjectNumber = 1;
    RandomSeed(seed);
    const std::array<int, 9> order = ExpectedOrder();
    // Predicting the order used up ten draws; seeding again lets ReadObject start from the same
    // point.
    RandomSeed(seed);
    ASSERT_TRUE(ReadObject());
    EXPECT_TRUE(SameDrawing(ObjectRecord.drawing[1], stored.drawing[1])) << seed;
    EXPECT_TRUE(SameDrawing(ObjectRecord.drawing[8], stored.drawing[8])) << seed;
    // The drawing now at i must be the stored one that the exchanges brought there, with its code,
    // counts and points still together.
    for (int i = 2; i <= 7; ++i)
      EXPECT_TRUE(SameDrawing(ObjectRecord.drawing[i], stored.drawing[order[i]])) << seed << " " << i;
  }
}

TEST(LevelFile, TheOrderDependsOnTheDrawsAlone) {
  OpenLevel({fixture::StepBlock()});
  RandomSeed(5);
  ASSERT_TRUE(ReadObject());
  const ObjectRecordType first = ObjectRecord;
  // The same seed must give the same order again, which also shows that a read starts from the
  // stored record and does not shuffle the previous result further.
  RandomSeed(5);
  ASSERT_TRUE(ReadObject());
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(SameDrawing(ObjectRecord.drawing[i], first.drawing[i]));
  const int afterRead = Random(1000000);
  RandomSeed(5);
  // Called for its ten draws alone. If reading took more or fewer, the next number would differ
  // from the one noted after the read.
  ExpectedOrder();
  EXPECT_EQ(Random(1000000), afterRead) << "reading an object takes exactly ten draws";
}

TEST(LevelFile, FindDrawingFindsEveryViewWhereverTheShuffleLeftIt) {
  OpenLevel({fixture::StepBlock()});
  for (uint32_t seed : {3u, 4u, 5u}) {
    RandomSeed(seed);
    ASSERT_TRUE(ReadObject());
    for (int16_t code = 2; code <= 7; ++code) {
      // The search is by view code, since after the shuffle a drawing's position no longer tells
      // which view it holds.
      const int16_t d = FindDrawing(code);
      ASSERT_GE(d, 2);
      ASSERT_LE(d, 7);
      EXPECT_EQ(ObjectRecord.drawing[d].viewCode, code);
    }
  }
}

TEST(LevelFile, FindDrawingGivesNoneForACodeNoDrawingCarries) {
  // Placed straight into the global, without a file or a shuffle. Perspectives can be found by
  // their codes as well, and a result of 0 means that no drawing matches.
  ObjectRecord = Decoded(fixture::Strokes());  // perspectives carry 0 and -1
  EXPECT_EQ(FindDrawing(0), 1);
  EXPECT_EQ(FindDrawing(-1), 8);
  for (int16_t code : {int16_t{8}, int16_t{9}, int16_t{1}, int16_t{-32768}, int16_t{32767}})
    EXPECT_EQ(FindDrawing(code), 0) << code;
  ObjectRecord.drawing[0].viewCode = 9;  // the unused slot before drawing 1 is never looked at
  EXPECT_EQ(FindDrawing(9), 0);
}

TEST(LevelFile, TheLastWholeRecordIsReadAndATrailingPartIsNoObject) {
  fixture::Object last = fixture::StepBlock();
  // Marks the third object so that it can be told from the others. Fixture slot 1 is drawing 2,
  // and its first point becomes visible[1] once decoded.
  last[1].visible[0] = {-7, -8};
  OpenLevel({fixture::Strokes(), fixture::Strokes(), last}, 1000);
  // The file holds 3 * 4848 + 1000 bytes, and the division into whole records drops the rest.
  EXPECT_EQ(RecordFileCount(LevelFile), 3);
  ObjectNumber = 2;
  ASSERT_TRUE(ReadObject());
  const Drawing& face = ObjectRecord.drawing[FindDrawing(ViewFace)];
  EXPECT_EQ(face.visible[1].x, -7);
  EXPECT_EQ(face.visible[1].y, -8);
  ObjectNumber = 3;
  EXPECT_FALSE(ReadObject());
}

TEST(LevelFile, ARecordThatCannotBeReadLeavesTheObjectEmpty) {
  OpenLevel({fixture::StepBlock()});
  // A good read first fills the record, so the empty drawings found below prove that a failed read
  // clears it.
  ASSERT_TRUE(ReadObject());
  // The file has one object, so 1 is the first number past the end; the others lie before the
  // start and far beyond it.
  for (int16_t number : {int16_t{1}, int16_t{-1}, int16_t{32767}}) {
    ObjectNumber = number;
    EXPECT_FALSE(ReadObject()) << number;
    EXPECT_EQ(FindDrawing(ViewFace), 0);
    EXPECT_EQ(ObjectRecord.drawing[1].visibleCount, 0);
  }
  RecordFileClose(LevelFile);
  // Number 0 was readable a moment ago; now the closed file alone makes the read fail.
  ObjectNumber = 0;
  EXPECT_FALSE(ReadObject());
}

TEST(LevelFile, ARecordDamagedSinceTheFileWasCheckedIsNotRead) {
  fixture::Object damaged = fixture::StepBlock();
  // Four times what the visible array holds. This file never went through CheckLevelFileContents,
  // so ReadObject has to refuse the count by itself.
  damaged[3].visibleCount = 400;
  OpenLevel({damaged});
  EXPECT_FALSE(ReadObject());
  EXPECT_EQ(ObjectRecord.drawing[4].visibleCount, 0);
}

TEST(LevelFile, SoundFilesAreAccepted) {
  fixture::Object noPoints = fixture::StepBlock();
  // The points go but the view codes stay, because a file with a view missing would be refused.
  for (fixture::Drawing& d : noPoints) d = fixture::Path(d.viewCode, {});
  fixture::Object oddPerspectiveCodes = fixture::StepBlock();
  // A perspective may carry any code except 2 to 7, which belong to the views. The value 8 is the
  // nearest one above that range.
  oddPerspectiveCodes[0].viewCode = -32768;
  oddPerspectiveCodes[7].viewCode = 8;
  fixture::Object fullCounts = fixture::StepBlock();
  fullCounts[1].visibleCount = 100;
  fullCounts[1].hiddenCount = 50;
  // Chains full to their greatest counts with pen-ups among their points.
  fixture::Object penUps = fixture::StepBlock();
  const fixture::Point up{PenUp, PenUp};
  std::vector<fixture::Point> visible, hidden;
  // Fifty points each followed by a pen-up fill the 100 visible slots, and 25 pairs fill the 50
  // hidden ones. The hidden chain begins with a pen-up, which must be accepted too.
  for (int16_t k = 0; k < 50; ++k) visible.insert(visible.end(), {{k, 0}, up});
  for (int16_t k = 0; k < 25; ++k) hidden.insert(hidden.end(), {up, {k, k}});
  penUps[0] = fixture::Path(0, visible, hidden);
  penUps[3] = fixture::Path(4, visible, hidden);
  const struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"shorter than one record", std::vector<uint8_t>(100, 0xFF)},
      {"two objects and a trailing part", fixture::FileBytes({fixture::StepBlock(), fixture::Strokes()}, 4847)},
      {"drawings with no points", fixture::FileBytes({noPoints})},
      {"perspectives with any code outside the views'", fixture::FileBytes({oddPerspectiveCodes})},
      {"counts at their greatest", fixture::FileBytes({fullCounts})},
      {"chains holding pen-ups", fixture::FileBytes({penUps})},
  };
  for (const Case& c : cases) {
    // Success has to clear the message, not merely leave it alone.
    std::string problem = "stale";
    EXPECT_TRUE(CheckLevelFileContents(WriteLevel(c.bytes), problem)) << c.what << ": " << Utf8(problem);
    EXPECT_EQ(problem, "") << c.what;
  }
}

TEST(LevelFile, DamagedFilesAreRefusedWithWhatIsWrong) {
  using Change = std::function<void(std::vector<fixture::Object>&)>;
  // Each change spoils one of three good objects. Indexes count from 0 and messages from 1, so
  // f[2][4] is reported as object 3, drawing 5. A view goes missing when its code is overwritten
  // with that of another view, which keeps every code within 2 to 7.
  const struct Case {
    const char* problem;
    Change change;
  } cases[] = {
      {"objet 3, dessin 5 : 120 points visibles (100 au plus)", [](auto& f) { f[2][4].visibleCount = 120; }},
      {"objet 1, dessin 1 : -1 points visibles (100 au plus)", [](auto& f) { f[0][0].visibleCount = -1; }},
      {"objet 2, dessin 8 : 51 points cachés (50 au plus)", [](auto& f) { f[1][7].hiddenCount = 51; }},
      {"objet 1, dessin 2 : -3 points cachés (50 au plus)", [](auto& f) { f[0][1].hiddenCount = -3; }},
      {"objet 1, dessin 4 : code de vue 9 (2 à 7)", [](auto& f) { f[0][3].viewCode = 9; }},
      {"objet 1, dessin 7 : code de vue 1 (2 à 7)", [](auto& f) { f[0][6].viewCode = 1; }},
      {"objet 2 : la vue de Dessous manque", [](auto& f) { f[1][5].viewCode = 2; }},
      {"objet 1 : la vue d'Arrière manque", [](auto& f) { std::swap(f[0][6], f[0][7]); f[0][7].viewCode = 1; f[0][6].viewCode = 3; }},
      {"objet 3, dessin 1 : code 5 sur une perspective", [](auto& f) { f[2][0].viewCode = 5; }},
      {"objet 1, dessin 8 : code 2 sur une perspective", [](auto& f) { f[0][7].viewCode = 2; }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so the damage of one does not carry over to the next.
    std::vector<fixture::Object> objects{fixture::StepBlock(), fixture::Strokes(), fixture::StepBlock()};
    c.change(objects);
    std::string problem;
    EXPECT_FALSE(CheckLevelFileContents(WriteLevel(fixture::FileBytes(objects, 10)), problem)) << c.problem;
    EXPECT_EQ(Utf8(problem), c.problem);
  }
}

TEST(LevelFile, FilesThatAreNoLevelFilesAreRefused) {
  const std::string folder = TempFolder();
  std::string text;
  // Each line is 22 bytes, so the text comes to 8800, enough for one whole record. A text shorter
  // than 4848 bytes would count as no objects and be accepted. Its first two bytes, 'C' and 'e',
  // read low byte first, make 0x6543, the 25923 in the message.
  for (int i = 0; i < 400; ++i) text += "Ceci est une lettre.\r\n";
  WriteWholeFile(folder + "/LETTRE.NBR", text);
  const struct Case {
    std::string name;
    const char* problem;
  } cases[] = {
      {folder + "/LETTRE.NBR", "objet 1, dessin 1 : 25923 points visibles (100 au plus)"},
      {folder + "/ABSENT.NBR", "le fichier ne s'ouvre pas"},
      {folder, "le fichier ne s'ouvre pas"},
      {"", "le fichier ne s'ouvre pas"},
  };
  // A missing file, a folder and an empty name all get the same message, because none of them can
  // be opened as a file.
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(CheckLevelFileContents(c.name, problem)) << c.name;
    EXPECT_EQ(Utf8(problem), c.problem);
  }
}

TEST(LevelFile, CheckingLeavesTheOpenLevelAlone) {
  OpenLevel({fixture::StepBlock(), fixture::Strokes()});
  std::string problem;
  ASSERT_TRUE(CheckLevelFileContents(WriteLevel(fixture::FileBytes({fixture::Strokes()})), problem));
  EXPECT_EQ(RecordFileCount(LevelFile), 2);
  // The file just checked has a single object, so reading number 1 can succeed only from the level
  // that was already open.
  ObjectNumber = 1;
  ASSERT_TRUE(ReadObject());
  EXPECT_EQ(ObjectRecord.drawing[1].visible[2].x, 5);
}
