/*
 * Reads the API keys of the quote sources into a map from name to value and blanks those values
 * out of texts. LoadSourceKeys fetches the file and passes its content to ParseSourceKeys;
 * MaskKeys later works on the resulting map.
 */
#include "quotes/source_keys.h"

#include <sys/stat.h>

#include "base/cp850.h"
#include "base/files.h"
#include "base/text.h"
#include "base/text_file.h"

namespace zintra {

namespace {

constexpr size_t kMaxKeyFileBytes = 64 * 1024;
const std::string kKeyFileName = "Kursquellen.Schluessel";

}  // namespace

bool ParseSourceKeys(std::string_view text, const std::string& fileName, SourceKeys* out, std::string* err) {
  FileText ft = ClassifyFileText(text);
  std::string utf8 = ft.utf8 ? std::string(ft.body) : Cp850ToUtf8(ft.body);
  // Filled apart from *out, so a bad line leaves the caller's keys as they were.
  SourceKeys parsed;
  int lineNo = 0;
  for (const auto& raw : SplitLines(utf8)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Only the first blank separates: "NAME  ab cd" gives the value "ab cd". A later line with the
    // same name replaces the earlier one.
    size_t blank = line.find_first_of(" \t");
    std::string value = blank == std::string::npos ? "" : Trim(line.substr(blank));
    // The line itself is never quoted: it holds the key.
    if (value.empty()) {
      *err = fileName + " Zeile " + std::to_string(lineNo) + ": erwartet NAME Schl\x81ssel";
      return false;
    }
    parsed.keys[line.substr(0, blank)] = value;
  }
  *out = std::move(parsed);
  return true;
}

bool LoadSourceKeys(const std::string& dir, SourceKeys* out, std::string* warning, std::string* err) {
  const std::string path = dir + kKeyFileName;
  std::string content;
  int e = 0;
  switch (ReadLeftFile(path, kMaxKeyFileBytes, content, e)) {
    // Clears *out, so keys from an earlier load do not linger.
    case LeftFile::Missing: *out = SourceKeys{}; return true;
    case LeftFile::Read: break;
    case LeftFile::TooLarge: *err = kKeyFileName + ": zu gro\xE1"; return false;
    case LeftFile::NotRegular: *err = kKeyFileName + ": keine gew\x94hnliche Datei"; return false;
    default: *err = kKeyFileName + ": " + Utf8ToCp850IfUtf8(OsMessage(e)); return false;
  }
  if (!ParseSourceKeys(content, kKeyFileName, out, err)) return false;
  struct stat st {};
  // Mode 0640 warns, 0600 does not. The warning leaves the load successful, and a file without
  // keys gives none.
  if (!out->keys.empty() && stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)))
    *warning = "Warnung: \xAF" + Utf8ToCp850IfUtf8(path) +
               "\xAE enth\x84lt API-Schl\x81ssel und ist f\x81r andere lesbar (chmod 600)";
  return true;
}

std::string MaskKeys(std::string_view text, const SourceKeys& keys) {
  std::string out(text);
  for (const auto& [name, value] : keys.keys)
    if (!value.empty()) ReplaceAll(out, value, "***");
  return out;
}

}  // namespace zintra
