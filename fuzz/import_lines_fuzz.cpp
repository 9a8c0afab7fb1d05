// The line reader of the statement-file import: any bytes give statements of
// at most kMaxImportLine characters, never empty, without blanks or control characters
// at their ends and without a line break inside.
#include <sstream>

#include "fuzz/fuzz_env.h"
#include "storage/sql_import.h"
#include "ui/depot_window.h"

using zintra::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(zintra::fuzz::AsText(data, size)));
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  size_t statements = 0;
  while (auto statement = zintra::NextImportStatement(in)) {
    ++statements;
    Check(!statement->empty(), "empty statement");
    Check(statement->size() <= zintra::kMaxImportLine, "statement longer than the line limit");
    Check(static_cast<uint8_t>(statement->front()) > ' ', "blank at the start");
    Check(static_cast<uint8_t>(statement->back()) > ' ', "blank at the end");
    Check(statement->find('\n') == std::string::npos, "line break inside");
    // The check of an export's line reads any text without fault.
    if (zintra::IsAktieInsert(*statement)) Check(statement->back() == ')', "an accepted insert ends in ')'");
  }
  Check(statements <= lines, "more statements than lines");
  return 0;
}
