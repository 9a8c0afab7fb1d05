// Shared pieces of the fuzz targets: a private program directory and a
// failing check that libFuzzer reports as a crash with its input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zintra::fuzz {

// A temporary directory, created on first use, that MYZINTRA_DIR points to
// for the rest of the process and that is removed at exit. Ends in "/".
const std::string& ProgramDirForFuzzing();

// Replaces ProgramDirForFuzzing() + name with the bytes.
void WriteProgramFile(const std::string& name, std::string_view bytes);
// Removes every file of the program directory (the log grows otherwise).
void ClearProgramDir();

// Aborts with the message when the condition does not hold.
void Check(bool condition, const char* what);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zintra::fuzz
