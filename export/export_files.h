// The export files of the current depot in the program directory.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

struct Portfolio;

// ProgramDir() + "d." + name of the current depot + ext, as a path on disk.
// A "/" in the depot name cannot lead out of the program directory.
std::string ExportFileName(const Portfolio& pf, std::string_view ext);

// Writes the list or the short list of the table; an empty name means the
// default name. False when the file could not be written (*err = errno).
bool ExportListe(Portfolio& pf, const std::string& fileName, int* err = nullptr);
bool ExportSMS(Portfolio& pf, const std::string& fileName, int* err = nullptr);

}  // namespace zintra
