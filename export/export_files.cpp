/*
 * Names the export files and writes them. The list exports build their text in CP850 and pass
 * through WriteNamed, which picks the path, to WriteExportFile, which converts to the chosen
 * character set. A chart's SVG is UTF-8 already and skips that conversion. Both ways end in
 * WriteFileAtomically, whose result and error go back to the caller.
 */
#include "export/export_files.h"

#include "base/cp850.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/safe_file.h"
#include "export/export_formats.h"
#include "portfolio/model.h"

namespace zintra {

namespace {

// A name as a part of a file name: a "/" cannot lead out of the directory.
std::string NamePart(std::string name) {
  // Replaced before the conversion, one byte per character: "A/B" becomes "A_B". A zero byte would
  // end the path early.
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return Cp850ToUtf8(name);
}

// A given fileName is used as it stands, without dir; ext then only tells WriteExportFile the kind
// of file.
bool WriteNamed(const std::string& dir, const Portfolio& pf, const std::string& fileName,
                std::string_view ext, const std::string& content, Zeichensatz set, FileError* error) {
  return WriteExportFile(fileName.empty() ? ExportFileName(dir, pf, ext) : fileName, ext, content, set,
                         error);
}

}  // namespace

std::string ExportFileName(const std::string& dir, const Portfolio& pf, std::string_view ext) {
  return dir + "d." + NamePart(pf.Depots[pf.CurrentDepot].Name) + std::string(ext);
}

bool WriteExportFile(const std::string& path, std::string_view ext, std::string_view cp850,
                     Zeichensatz set, FileError* error) {
  std::string bytes = FileBytes(cp850, set);
  if (set == Zeichensatz::Utf8 && ext == ".csv") bytes.insert(0, kUtf8Bom);
  return WriteFileAtomically(path, bytes, error);
}

bool ExportListe(const std::string& dir, const Portfolio& pf, const std::string& fileName, Zeichensatz set,
                 FileError* error) {
  return WriteNamed(dir, pf, fileName, ".Liste", ListeText(pf, Now()), set, error);
}

bool ExportSMS(const std::string& dir, const Portfolio& pf, const std::string& fileName, Zeichensatz set,
               FileError* error) {
  return WriteNamed(dir, pf, fileName, ".SMS", SmsList(pf), set, error);
}

bool ExportChartSvg(const std::string& dir, const Portfolio& pf, const std::string& name,
                    const std::string& svg, std::string* path, FileError* error) {
  *path = ExportFileName(dir, pf, "." + NamePart(name) + ".svg");
  // *path is set before the write, so the caller can name the file in an error message too.
  return WriteFileAtomically(*path, svg, error);
}

}  // namespace zintra
