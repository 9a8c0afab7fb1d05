// An HTML price table read from memory, by header cells and by XPath.
#include "fuzz/fuzz_env.h"
#include "fuzz/source_answer_check.h"

using namespace zintra;

namespace {
// tabelle names its columns by header text, pfad by XPath. The parentheses in (//time)[1] pick the
// first time element of the whole document, where //time[1] would pick the first under each
// parent.
constexpr const char* kSources =
    "[QUELLE tabelle]\nFORMAT html\nURL http://x/\nKURS Schluss|Kurs\nZEIT Datum\n"
    "ZEITFORMAT dd.mm.yyyy\nHOCH Tageshoch\nDEZIMAL ,\nTAUSENDER .\n"
    "[QUELLE pfad]\nFORMAT html\nURL http://x/\nKURS //td[@class='kurs']\nZEIT (//time)[1]/@datetime\n"
    "ZEITFORMAT iso\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto body = fuzz::AsText(data, size);
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("tabelle", kSources), body);
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("pfad", kSources), body);
  return 0;
}
