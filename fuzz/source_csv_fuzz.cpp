// A CSV answer read from memory, by header names and by column numbers.
#include "fuzz/fuzz_env.h"
#include "fuzz/source_answer_check.h"

using namespace zintra;

namespace {
// namen names its columns by header text, spalten by number and with its own separator and number
// signs, so the two configurations reach their values differently.
constexpr const char* kSources =
    "[QUELLE namen]\nFORMAT csv\nURL http://x/\nKURS Close\nZEIT Date\nZEITFORMAT yyyy-mm-dd\n"
    "HOCH High\nVOLUMEN Volume\nLEERWERTE null\n"
    "[QUELLE spalten]\nFORMAT csv\nURL http://x/\nKURS 2\nZEIT 1\nZEITFORMAT dd.mm.yyyy\n"
    "TRENNER ;\nDEZIMAL ,\nTAUSENDER .\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto body = fuzz::AsText(data, size);
  // Both sources get the same body, so each input tries both ways.
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("namen", kSources), body);
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("spalten", kSources), body);
  return 0;
}
