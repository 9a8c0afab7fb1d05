// API keys of the quote sources (Kursquellen.Schluessel): never shown,
// logged or written into a command file in the clear.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace zintra {

struct SourceKeys {
  std::map<std::string, std::string> keys;  // NAME -> value
};

// dir + "Kursquellen.Schluessel", "NAME value" lines; a missing file is no
// keys. *warning is set when group or others may read the file.
bool LoadSourceKeys(const std::string& dir, SourceKeys* out, std::string* warning, std::string* err);
bool ParseSourceKeys(std::string_view text, const std::string& fileName, SourceKeys* out, std::string* err);
// The text with every key value replaced by "***".
std::string MaskKeys(std::string_view text, const SourceKeys& keys);

}  // namespace zintra
