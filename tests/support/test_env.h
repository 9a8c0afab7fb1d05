// Test fixtures that use real parts: a private database per fixture on the
// server the test command started, and a temporary program directory.
#pragma once
#include <string>

#include "portfolio/settings.h"
#include "storage/database.h"

namespace zintra::test {

// A fresh database with the project's schema; dropped again on destruction.
class TestDatabase {
 public:
  explicit TestDatabase(const std::string& tag);
  ~TestDatabase();
  const std::string& name() const { return name_; }
  // Settings that reach this database.
  void Configure(TConfig& cfg) const;
  void Connect(Database& db) const;
  // Runs a statement on a connection of its own; for seeding and checking.
  void Exec(const std::string& sql);
  // Column "v" of the first row (select ... as v), "" without rows, "NULL" for NULL.
  std::string Scalar(const std::string& sql);

 private:
  std::string name_;
  Database admin_;
};

// A temporary directory that MYZINTRA_DIR points to while it lives.
class TempProgramDir {
 public:
  TempProgramDir();
  ~TempProgramDir();
  const std::string& path() const { return path_; }  // ends in "/"
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

std::string SourceDir();
std::string BinaryDir();

}  // namespace zintra::test
