/*
 * Gives the fuzz targets a private directory below the system's temporary one, and a check that
 * ends the process. Writing and clearing both ask ProgramDirForFuzzing for the path, so whichever
 * comes first creates the directory, sets the variable and registers the removal at exit.
 */
#include "fuzz/fuzz_env.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zintra::fuzz {

namespace {

void RemoveDir() {
  std::error_code ec;
  std::filesystem::remove_all(ProgramDirForFuzzing(), ec);
}

}  // namespace

const std::string& ProgramDirForFuzzing() {
  // Never destroyed: RemoveDir still needs it at exit.
  static const std::string& dir = *[] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zintra_fuzz_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path from here on.
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    setenv("MYZINTRA_DIR", pattern.c_str(), 1);
    std::atexit(RemoveDir);
    return new std::string(pattern + "/");
  }();
  return dir;
}

void WriteProgramFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(ProgramDirForFuzzing() + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(out.good(), "cannot write into the program directory");
}

// Only the entries go; the directory itself must stay, since its path is created once and kept.
void ClearProgramDir() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ProgramDirForFuzzing(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace zintra::fuzz
