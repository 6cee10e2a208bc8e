#include "platform/files.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool RecordFileOpen([[maybe_unused]] RecordFile& file, [[maybe_unused]] const std::string& name) { return {}; }
void RecordFileClose([[maybe_unused]] RecordFile& file) {}
int32_t RecordFileCount([[maybe_unused]] const RecordFile& file) { return {}; }
bool RecordFileRead([[maybe_unused]] RecordFile& file, [[maybe_unused]] int32_t record, [[maybe_unused]] uint8_t* buffer) { return {}; }
bool TextFileAppend([[maybe_unused]] TextFile& file, [[maybe_unused]] const std::string& name) { return {}; }
bool TextFileRewrite([[maybe_unused]] TextFile& file, [[maybe_unused]] const std::string& name) { return {}; }
bool TextFileWrite([[maybe_unused]] TextFile& file, [[maybe_unused]] const std::string& text) { return {}; }
bool TextFileWriteLine([[maybe_unused]] TextFile& file, [[maybe_unused]] const std::string& text) { return {}; }
bool TextFileClose([[maybe_unused]] TextFile& file) { return {}; }
bool TextFileIsOpen([[maybe_unused]] const TextFile& file) { return {}; }
bool CanOpenReadWrite([[maybe_unused]] const std::string& name) { return {}; }
void CloseAllFiles() {}
