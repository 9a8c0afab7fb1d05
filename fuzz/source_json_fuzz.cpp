// A JSON answer (the portal's chart, Alpha Vantage's quote) read from memory.
#include "fuzz/fuzz_env.h"
#include "fuzz/source_answer_check.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto body = fuzz::AsText(data, size);
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("yahoo"), body);
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("alphavantage"), body);
  return 0;
}
