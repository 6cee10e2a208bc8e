#include "objects/level_file.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
ObjectRecordType ObjectRecord;
void DecodeObjectRecord([[maybe_unused]] const uint8_t* bytes, [[maybe_unused]] ObjectRecordType& record) {}
void EncodeObjectRecord([[maybe_unused]] const ObjectRecordType& record, [[maybe_unused]] uint8_t* bytes) {}
bool ReadObject() { return {}; }
int16_t FindDrawing([[maybe_unused]] int16_t viewCode) { return {}; }
bool CheckObjectRecord([[maybe_unused]] const ObjectRecordType& record, [[maybe_unused]] std::string& problem) { return {}; }
bool CheckLevelFileContents([[maybe_unused]] const std::string& name, [[maybe_unused]] std::string& problem) { return {}; }
void ResetObjectState() {}
