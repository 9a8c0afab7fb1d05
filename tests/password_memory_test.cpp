// The password in the process: one copy, held by the session for a
// reconnect; no core dump of the process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/open_database.h"
#include "app/program.h"
#include "storage/database.h"
#include "support/fault_gate.h"
#include "support/program_state.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// The test never holds the password itself, only its bytes XOR kMask, so
// that its own search adds no copy.
constexpr char kMask = 0x5A;

std::string MaskedPassword() {
  std::random_device random;
  std::string masked;
  for (int i = 0; i < 24; ++i) masked += static_cast<char>("abcdefghijkmnpqrstuvwxyz23456789"[random() % 32] ^ kMask);
  return masked;
}

std::string HexOfUnmasked(const std::string& masked) {
  std::string hex;
  char digits[3];
  for (char c : masked) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c ^ kMask));
    hex += digits;
  }
  return hex;
}

// How often the unmasked password stands in the process's writable memory.
int CopiesInMemory(const std::string& masked) {
  constexpr size_t kChunk = 1 << 20;
  constexpr unsigned long kLargestSearched = 4ul << 30;
  // A buffer outside the heap, left out of the search: it holds what it read.
  void* mapped = mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return -1;
  char* buffer = static_cast<char*>(mapped);
  const int mem = open("/proc/self/mem", O_RDONLY);
  std::ifstream maps("/proc/self/maps");
  int copies = 0;
  for (std::string line; std::getline(maps, line);) {
    unsigned long from = 0, to = 0;
    char perms[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &from, &to, perms) != 3) continue;
    if (perms[0] != 'r' || perms[1] != 'w' || from == reinterpret_cast<unsigned long>(buffer)) continue;
    // Terabytes of reserved address space (a sanitizer's shadow memory) hold
    // no heap: reading them through would take hours.
    if (to - from > kLargestSearched) continue;
    // The next chunk starts where a copy could begin that this one cuts off.
    for (unsigned long at = from; at < to;) {
      const ssize_t got = pread(mem, buffer, std::min<unsigned long>(kChunk, to - at), static_cast<off_t>(at));
      if (got < static_cast<ssize_t>(masked.size())) break;
      for (ssize_t i = 0; i + static_cast<ssize_t>(masked.size()) <= got; ++i) {
        size_t j = 0;
        while (j < masked.size() && (buffer[i + static_cast<ssize_t>(j)] ^ kMask) == masked[j]) ++j;
        if (j == masked.size()) ++copies;
      }
      if (at + static_cast<unsigned long>(got) >= to) break;
      at += static_cast<unsigned long>(got) - (masked.size() - 1);
    }
  }
  close(mem);
  explicit_bzero(buffer, kChunk);
  munmap(mapped, kChunk);
  return copies;
}

TEST(PasswordInMemory, OneCopyHeldForTheReconnect) {
  test::ProgramState state;
  test::TestDatabase tdb("password_memory");
  const std::string masked = MaskedPassword();
  const std::string user = "pw_" + std::to_string(getpid());
  const std::string hash = tdb.Scalar("select password(unhex('" + HexOfUnmasked(masked) + "')) as v");
  tdb.Exec("create user '" + user + "'@'localhost' identified by password '" + hash + "'");
  tdb.Exec("grant all on " + tdb.name() + ".* to '" + user + "'@'localhost'");
  TConfig& cfg = state.app.cfg;
  cfg.MYHOST = "localhost";
  cfg.MYUSER = user;
  cfg.MYDB = tdb.name();
  cfg.PasswordGiven = true;
  cfg.MYPASSWORD.resize(masked.size());
  for (size_t i = 0; i < masked.size(); ++i) cfg.MYPASSWORD[i] = masked[i] ^ kMask;
  ASSERT_EQ(CopiesInMemory(masked), 1);  // the settings'

  Database& db = state.app.db;
  OpenDatabase(db, cfg, state.con);
  EXPECT_TRUE(cfg.MYPASSWORD.empty());
  EXPECT_EQ(CopiesInMemory(masked), 1);

  // The reconnect still logs in, and leaves no more copies behind.
  db.ExecSql("select connection_id() as v");
  db.FetchResult();
  const std::string id = db.FieldText("v").value_or("0");
  tdb.Exec("kill connection " + id);
  for (int i = 0; i < 100 && tdb.Scalar("select count(*) as v from information_schema.processlist where id = " +
                                          id) != "0";
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  db.ExecSql("select current_user() as v");
  db.FetchResult();
  EXPECT_EQ(db.FieldText("v").value_or("").rfind(user + "@", 0), 0u);
  EXPECT_EQ(CopiesInMemory(masked), 1);

  db.Close(false);
  EXPECT_EQ(CopiesInMemory(masked), 0);
  tdb.Exec("drop user '" + user + "'@'localhost'");
}

TEST(CoreDumps, AreSwitchedOff) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ForbidCoreDumps();
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    _exit(core.rlim_cur == 0 && core.rlim_max == 0 && prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The real program: held at the insert of its default depot, its limits show it.
TEST(CoreDumps, TheProgramWritesNone) {
  test::TempProgramDir dir;
  test::TestDatabase tdb("core_dumps");
  dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB " + tdb.name() + "\n");
  test::StatementGate gate(tdb, "depot", "insert", "1");
  test::StartedProgram program({test::BinaryDir() + "/MyZintra"});
  ASSERT_TRUE(gate.WaitUntilReached([&] { return program.Running(); }));
  std::ifstream limits("/proc/" + std::to_string(program.pid()) + "/limits");
  std::string core;
  for (std::string line; std::getline(limits, line);)
    if (line.rfind("Max core file size", 0) == 0) core = line;
  gate.Open();
  program.Wait();
  std::istringstream fields(core.substr(std::string("Max core file size").size()));
  std::string soft, hard;
  fields >> soft >> hard;
  EXPECT_EQ(soft + " " + hard, "0 0") << core;
}

}  // namespace
}  // namespace zintra
