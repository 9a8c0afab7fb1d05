#include "base/program_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace zintra {

namespace {

constexpr const char* kSettingsFile = "MyZintra.Cfg";

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "";
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// prefix/share/myzintra/ beside a program directory prefix/bin/.
std::string ShareDirBeside(const std::string& programFileDir) {
  // The directory ends in "/": its parent_path is the directory itself.
  const std::filesystem::path bin = std::filesystem::path(programFileDir).parent_path();
  return (bin.parent_path() / "share" / "myzintra").string() + "/";
}

// What cmake --install makes: the program in a bin/ folder with
// ../share/myzintra/ beside it. Its settings, log and exports belong to the
// user, not into bin/.
bool IsInstalledCopy(const std::string& programFileDir) {
  return std::filesystem::path(programFileDir).parent_path().filename() == "bin" &&
         IsDir(ShareDirBeside(programFileDir));
}

}  // namespace

std::string ProgramFileDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return WithSlash(exe.parent_path().string());
}

std::string UserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative path.
  if (xdg && xdg[0] == '/') return WithSlash(xdg) + "myzintra/";
  const std::string home = HomeDir();
  if (home.empty()) return "";
  return WithSlash(home) + ".local/share/myzintra/";
}

ProgramDirChoice ChooseProgramDir(const std::string& programFileDir) {
  if (const char* dir = std::getenv("MYZINTRA_DIR"); dir && *dir)
    return {WithSlash(dir), ProgramDirSource::Environment};
  const std::string own = WithSlash(programFileDir);
  const std::string user = UserDataDir();
  // Settings beside the program keep a copy working where it always did.
  if (IsFile(own + kSettingsFile) || user.empty()) return {own, ProgramDirSource::ProgramFile};
  // A build directory or a copy of the user's own serves where it is.
  if (!IsInstalledCopy(own) && access(own.c_str(), W_OK | X_OK) == 0)
    return {own, ProgramDirSource::ProgramFile};
  return {user, ProgramDirSource::UserData};
}

ProgramDirChoice LocateProgramDir() { return ChooseProgramDir(ProgramFileDir()); }

std::string ProgramDir() {
  ProgramDirChoice choice = LocateProgramDir();
  if (choice.source == ProgramDirSource::UserData) {
    // Its parents as any other directory of the user; itself private, since
    // the settings may hold a password.
    std::error_code ec;
    const std::filesystem::path dir(choice.path);
    std::filesystem::create_directories(dir.parent_path().parent_path(), ec);
    mkdir(choice.path.c_str(), 0700);
  }
  return choice.path;
}

const char* ProgramDirReason(ProgramDirSource source) {
  switch (source) {
    case ProgramDirSource::Environment:
      return "MYZINTRA_DIR";
    case ProgramDirSource::ProgramFile:
      return "Verzeichnis des Programms";
    case ProgramDirSource::UserData:
      return "Benutzerverzeichnis; MYZINTRA_DIR w\x84hlt ein anderes";
  }
  return "";
}

std::string InstalledDataFile(const std::string& name) {
  const std::string path = ShareDirBeside(ProgramFileDir()) + name;
  return IsFile(path) ? path : "";
}

}  // namespace zintra
