// The program's log: ProgramDir() + "MyZintra.Log".
#pragma once
#include <string_view>

namespace zintra {

// Appends "Wd dd.mm.yyyy hh:mm message" CR LF.
void WriteLog(std::string_view message);

}  // namespace zintra
