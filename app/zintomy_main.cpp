// ZinToMy: converts the legacy depot files beside the program into MyZintra.Sql.
#include <exception>
#include <iostream>

#include "base/cp850.h"
#include "base/files.h"
#include "convert/zintomy.h"

int main() {
  try {
    const zintra::ZinToMyRun run = zintra::RunZinToMy(zintra::ProgramDir());
    for (const std::string& line : run.lines) std::cout << zintra::Cp850ToUtf8(line) << '\n';
    return run.exitCode;
  } catch (const std::exception& e) {
    std::cout << "ZinToMy: " << e.what() << '\n';
    return zintra::kZinToMyWriteFailed;
  }
}
