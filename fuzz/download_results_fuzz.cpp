// The download summary on any result file: counts within the number of
// lines, and a text that shows the first failed name as printable text.
#include <algorithm>

#include "fuzz/fuzz_env.h"
#include "quotes/download_results.h"

using namespace zintra;
using zintra::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view content = fuzz::AsText(data, size);
  const DownloadSummary s = ReadDownloadResults(content);
  const long lines = std::count(content.begin(), content.end(), '\n') + 1;
  Check(s.fetched >= 0 && s.failed >= 0 && s.fetched + s.failed <= lines, "more results than lines");
  Check(s.firstFailed.size() <= 60, "first failed name longer than 60");
  Check(s.failed > 0 || s.firstFailed.empty(), "a failed name without a failure");
  for (char c : DownloadSummaryText(s))
    Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "control character in the text");
  return 0;
}
