// MyZintra --quelle NAME KEY [WAEHRUNG]: one holding key fetched from one
// source through wget, with no database: the URL (keys masked), the HTTP
// status and every field read, so that a source that stopped working can be
// looked at first.
#pragma once
#include <string>
#include <vector>

namespace zintra {

class Console;

// The arguments after --quelle. Ends the program: exit code 0 when the
// answer is valid, 1 when not.
[[noreturn]] void RunSourceSelfTest(const std::vector<std::string>& args, Console& con);

}  // namespace zintra
