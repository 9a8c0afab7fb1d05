/*
 * Checks two ways of reading a file: line by line through a callback, and whole up to a size
 * limit. For the first, SplitLines and Cut applied to the complete text give the lines that
 * ForEachLine must deliver from the descriptor. For the second, one path of each kind is tried,
 * and the result must tell why a file was not taken.
 */
#include "base/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/text.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// Read line by line, a file gives the lines of the whole text, each cut to
// what is kept; a CR is a line end only right before its LF.
TEST(TextFile, LinesOfAFileAreTheLinesOfItsText) {
  constexpr size_t keep = 5;
  // With keep = 5, "abcdef\r\n" gives "abcde", but "abcd\r\r\n" gives "abcd\r": the second CR
  // belongs to the LF, the first is text and counts as the fifth character.
  const std::string cases[] = {
      "",          "\n",           "a",           "a\r\n",        "\r\n",         "a\nb",
      "abcde\r\n", "abcdef\r\n",   "abcd\r\r\n",  "abcdefgh\n",   "abcde\rx\n",   "a\r",
      "\n\n\r\n",  "abcde\r",      "abcdef",      std::string(200000, 'x') + "\r\ny",
  };
  for (const std::string& content : cases) {
    test::TempProgramDir dir;
    dir.Write("f", content);
    std::vector<std::string> expected;
    for (const std::string& line : SplitLines(content)) expected.push_back(Cut(line, keep));
    int fd = open((dir.path() + "f").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::vector<std::string> got;
    int err = 0;
    EXPECT_TRUE(ForEachLine(fd, keep, [&](const std::string& l) { got.push_back(l); }, &err));
    close(fd);
    EXPECT_EQ(got, expected) << content.substr(0, 20);
  }
}

TEST(TextFile, OnlyARegularFileWithinTheLimitIsTakenUp) {
  test::TempProgramDir dir;
  const std::string p = dir.path();
  dir.Write("small", "1234");
  ASSERT_EQ(mkfifo((p + "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(p + "dir");
  std::filesystem::create_symlink("small", p + "link");
  std::string content;
  FileError error;
  EXPECT_EQ(ReadLeftFile(p + "small", 4, content, &error), LeftFile::Read);
  EXPECT_EQ(content, "1234");
  EXPECT_EQ(ReadLeftFile(p + "link", 4, content, &error), LeftFile::Read);  // a link to a file is the file
  // The limit is inclusive: four bytes pass at 4 and fail at 3. The "1234" of the read before must
  // not stay in content.
  EXPECT_EQ(ReadLeftFile(p + "small", 3, content, &error), LeftFile::TooLarge);
  EXPECT_EQ(content, "");
  // The fifo has no writer, so a plain blocking open for reading would hang here.
  EXPECT_EQ(ReadLeftFile(p + "fifo", 4, content, &error), LeftFile::NotRegular);
  EXPECT_EQ(ReadLeftFile(p + "dir", 4, content, &error), LeftFile::NotRegular);
  EXPECT_EQ(ReadLeftFile("/dev/zero", 4, content, &error), LeftFile::NotRegular);
  EXPECT_EQ(ReadLeftFile(p + "none", 4, content, &error), LeftFile::Missing);
  EXPECT_EQ(error.path, p + "none");
  EXPECT_EQ(error.err, ENOENT);
}

}  // namespace
}  // namespace zintra
