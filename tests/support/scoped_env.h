// Sets an environment variable for the lifetime of the object and restores
// the old value (or its absence) afterwards, also when a test fails midway.
#pragma once
#include <optional>
#include <string>

namespace zintra::test {

class ScopedEnv {
 public:
  ScopedEnv(const std::string& name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zintra::test
