/*
 * Provides the fixtures that other test support builds on: a separate database on the running
 * server, and a temporary program directory announced through MYZINTRA_DIR. TestDatabase loads the
 * schema over its admin_ connection, which Exec, Scalar and the final drop use again.
 */
#include "support/test_env.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zintra::test {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Makes a tag fit for an unquoted database name: "a-b c" becomes "a_b_c". The cut at 40 leaves
// room for prefix, process id and counter within the server's limit of 64 characters.
std::string Sanitize(const std::string& tag) {
  std::string s;
  for (char c : tag) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return s.substr(0, 40);
}

// Separates the databases of one process; the process id in the name separates test processes
// running side by side.
std::atomic<int> counter{0};

}  // namespace

std::string SourceDir() { return ZINTRA_SOURCE_DIR; }
std::string BinaryDir() { return ZINTRA_BINARY_DIR; }

TestDatabase::TestDatabase(const std::string& tag)
    : name_("zt_" + Sanitize(tag) + "_" + std::to_string(getpid()) + "_" +
            std::to_string(counter++)) {
  // Connects to the server's own "mysql" database, because name_ does not exist yet.
  if (admin_.Connect("localhost", "root", "", "mysql") != Database::OpenResult::Ok)
    throw std::runtime_error("no test database server (MYSQL_UNIX_PORT=" +
                             std::string(getenv("MYSQL_UNIX_PORT") ? getenv("MYSQL_UNIX_PORT") : "") +
                             ")");
  admin_.ExecSql("drop database if exists " + name_);
  admin_.ExecSql("create database " + name_ + " character set utf8mb4");
  admin_.ExecSql("use " + name_);
  std::string schema = ReadAll(SourceDir() + "/portfolio/schema.sql");
  std::string stmt;
  std::istringstream lines(schema);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("--", 0) == 0) continue;
    stmt += line + "\n";
    // A statement ends with the line that holds a semicolon, and that whole line is sent. The
    // schema must therefore keep to one statement per line end, without semicolons inside texts or
    // trailing comments; anything after the last semicolon is not run.
    if (line.find(';') != std::string::npos) {
      admin_.ExecSql(stmt);
      stmt.clear();
    }
  }
}

TestDatabase::~TestDatabase() {
  try {
    admin_.ExecSql("drop database if exists " + name_);
  } catch (...) {
    // A test that stopped the server leaves nothing to drop.
  }
}

void TestDatabase::Configure(TConfig& cfg) const {
  cfg.MYHOST = "localhost";
  cfg.MYUSER = "root";
  cfg.MYPASSWORD = "";
  cfg.MYDB = name_;
}

void TestDatabase::Connect(Database& db) const {
  if (db.Connect("localhost", "root", "", name_) != Database::OpenResult::Ok)
    throw std::runtime_error("cannot connect to " + name_);
}

void TestDatabase::Exec(const std::string& sql) { admin_.ExecSql(sql); }

std::string TestDatabase::Scalar(const std::string& sql) {
  admin_.ExecSql(sql);
  admin_.FetchResult();
  if (admin_.AtEnd()) return "";
  return admin_.FieldText("v").value_or("NULL");
}

TempProgramDir::TempProgramDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zintra-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  // The closing slash lets Write, Read and Exists simply append a file name.
  path_ = tmpl + "/";
  // The environment belongs to the whole process: with two such directories alive, the later one
  // wins, and the first to be destroyed unsets the variable for both.
  setenv("MYZINTRA_DIR", path_.c_str(), 1);
}

TempProgramDir::~TempProgramDir() {
  unsetenv("MYZINTRA_DIR");
  std::error_code ec;
  // Gives the owner full access again in case a test took it away; without it remove_all could not
  // delete the entries.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempProgramDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(path_ + name, std::ios::binary);
  out << content;
}

std::string TempProgramDir::Read(const std::string& name) const { return ReadAll(path_ + name); }

bool TempProgramDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ + name);
}

}  // namespace zintra::test
