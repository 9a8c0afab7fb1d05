// A full disk for the tests: a small tmpfs mounted over a directory (root
// only), filled to the last block.
#pragma once
#include <cstddef>
#include <string>

namespace zintra::test {

class TmpfsMount {
 public:
  TmpfsMount(const std::string& dir, size_t bytes);
  ~TmpfsMount();  // unmounts
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }  // why it is not mounted

 private:
  std::string dir_, error_;
  bool mounted_ = false;
};

// Writes dir + "filler" until the file system has no block left. Files that
// exist keep the rest of their last block, so a short append to one (the
// log) still fits, while every new file fails at its first write.
void FillDisk(const std::string& dir);

}  // namespace zintra::test
