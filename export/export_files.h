// The export files of the current depot in the program directory, dir.
#pragma once
#include <string>
#include <string_view>

#include "base/cp850.h"
#include "base/file_error.h"

namespace zintra {

struct Portfolio;

// dir + "d." + name of the current depot + ext, as a path on disk.
// A "/" in the depot name cannot lead out of the program directory.
std::string ExportFileName(const std::string& dir, const Portfolio& pf, std::string_view ext);

// Writes a CP850 export text as a file in the character set of the settings;
// a CSV table in UTF-8 starts with a byte-order mark, by which spreadsheets
// recognise it. False, with *error filled, when it could not be written.
bool WriteExportFile(const std::string& path, std::string_view ext, std::string_view cp850,
                     Zeichensatz set, FileError* error);

// Writes the list or the short list of the table; an empty name means the
// default name. False, with *error filled, when the file could not be written.
bool ExportListe(const std::string& dir, const Portfolio& pf, const std::string& fileName, Zeichensatz set,
                 FileError* error);
bool ExportSMS(const std::string& dir, const Portfolio& pf, const std::string& fileName, Zeichensatz set,
               FileError* error);

// Writes a chart's SVG text (UTF-8 whatever the settings say: the file
// declares it) as dir + "d." + depot + "." + name + ".svg", name a holding's
// name or "Depot"; *path gets the file's path.
bool ExportChartSvg(const std::string& dir, const Portfolio& pf, const std::string& name,
                    const std::string& svg, std::string* path, FileError* error);

}  // namespace zintra
