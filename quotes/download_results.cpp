/*
 * Turns the report lines of the download script into counts with a status text, or into a table by
 * name. Both readers go by the word at the start of a line, and ResultName keeps control
 * characters out of a name so that one report stays one line.
 */
#include "quotes/download_results.h"

#include <algorithm>

#include "base/cp850.h"
#include "base/text.h"
#include "base/text_file.h"

namespace zintra {

namespace {

constexpr size_t kMaxShownName = 60;

bool StartsWith(std::string_view line, std::string_view word) {
  // The word alone is no report: the size test also makes sure that the place after it exists.
  return line.size() > word.size() && line.substr(0, word.size()) == word &&
         line[word.size()] == ' ';
}

}  // namespace

std::string ResultName(std::string_view name) {
  std::string out;
  // Without the cast, bytes from 0x80 on would be negative where char is signed and would turn
  // into '?'.
  for (char c : name) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return out;
}

DownloadSummary ReadDownloadResults(std::string_view content, std::string_view passOver) {
  DownloadSummary s;
  for (const std::string& line : SplitLines(content)) {
    // "ok USD.EUR" gives "USD.EUR". In a line without a blank, find returns npos, npos + 1 wraps
    // to 0, and the whole line counts as the name.
    const std::string_view name = std::string_view(line).substr(std::min(line.size(), line.find(' ') + 1));
    if (!passOver.empty() && name.substr(0, passOver.size()) == passOver) continue;
    if (StartsWith(line, kFetched)) {
      ++s.fetched;
    } else if (StartsWith(line, kFailed)) {
      // Only the first failure sets the name; later ones just raise the count.
      if (++s.failed == 1)
        s.firstFailed = Cut(VisibleControls(Utf8ToCp850IfUtf8(line.substr(std::string_view(kFailed).size() + 1))),
                            kMaxShownName);
    }
  }
  return s;
}

std::map<std::string, bool> ResultsByName(std::string_view content) {
  std::map<std::string, bool> results;
  for (const std::string& line : SplitLines(content)) {
    if (StartsWith(line, kFetched))
      results[line.substr(std::string_view(kFetched).size() + 1)] = true;
    else if (StartsWith(line, kFailed))
      results[line.substr(std::string_view(kFailed).size() + 1)] = false;
  }
  return results;
}

std::string DownloadSummaryText(const DownloadSummary& summary) {
  std::string text = "Download: " + std::to_string(summary.fetched) +
                     (summary.fetched == 1 ? " Datei" : " Dateien") + " geladen";
  if (summary.failed > 0)
    text += ", " + std::to_string(summary.failed) + " fehlgeschlagen (\xAF" + summary.firstFailed +
            "\xAE)";
  return text;
}

}  // namespace zintra
