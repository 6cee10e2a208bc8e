// Writing an output file whole or not at all: the bytes go to a temporary file created
// beside the file they replace, which takes its place only once complete, so a failed run
// never leaves a half-written file. When the output is a symbolic link, the file it leads
// to is the one replaced (a level linked into a shared folder is updated there) and the
// link stays.
//
// A temporary's name has a random part and is created only where nothing stands, so no
// leftover (a run killed mid-write) nor a file planted under a likely name ever blocks a
// write; the tool's own leftovers, older than any write takes, are removed when it next
// writes in that folder.
#pragma once

#include <string>
#include <string_view>

// The file that writing to path replaces: path itself, or the end of its chain of links
// (which may not exist yet). False, with problem in French, when the chain cannot be read.
bool ResolveOutput(const std::string& path, std::string& target, std::string& problem);

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& problem);

// The same in pieces, for an output too large to be made whole in memory first.
struct OutputFile {
  int handle = -1;
  std::string target;
  std::string temporary;
};
bool OpenOutputFile(const std::string& path, OutputFile& out, std::string& problem);
bool WriteOutputPiece(OutputFile& out, std::string_view bytes, std::string& problem);
// The temporary takes the target's place; on a failure it is removed.
bool FinishOutputFile(OutputFile& out, std::string& problem);
// Removes the temporary: the output stays as it was.
void AbandonOutputFile(OutputFile& out);

// A leftover temporary of target, by its name: this tool's, of this version or an older.
bool IsOwnTemporaryName(const std::string& targetName, const std::string& name);
