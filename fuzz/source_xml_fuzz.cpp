// An XML answer (the ECB's reference rates) read from memory.
#include "fuzz/fuzz_env.h"
#include "fuzz/source_answer_check.h"

using namespace zintra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckSourceAnswer(fuzz::FuzzSource("ecb"), fuzz::AsText(data, size));
  return 0;
}
