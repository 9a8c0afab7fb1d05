// The man pages: clean man(7) markup, and what they must tell.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/test_env.h"
#include "ui/main_screen_rebuild.h"

namespace zintra {
namespace {

std::string Page(const char* name) { return test::SourceDir() + "/man/" + name; }

TEST(ManPages, FormatWithoutWarnings) {
  for (const char* name : {"MyZintra.1", "ZinToMy.1"}) {
    SCOPED_TRACE(name);
    // -ww turns on all warnings and -z drops the formatted page, so whatever is left in the output
    // is a message.
    const test::ProgramResult groff = test::RunCommand({"groff", "-man", "-ww", "-z", Page(name)});
    EXPECT_EQ(groff.exitCode, 0) << groff.output;
    EXPECT_EQ(groff.output, "");  // no warning of any kind
    // Width and locale are fixed so that the caller's terminal and language cannot change the
    // layout.
    const test::ProgramResult man =
        test::RunCommand({"env", "MANWIDTH=80", "LC_ALL=C.UTF-8", "man", "-l", Page(name)});
    EXPECT_EQ(man.exitCode, 0) << man.output;
    // The newlines around the name accept a heading only as a whole line without indent, not as a
    // word in running text.
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "PROGRAM DIRECTORY", "FILES",
                                "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"})
      EXPECT_NE(man.output.find(std::string("\n") + section + "\n"), std::string::npos) << section;
  }
}

TEST(ManPages, MyZintraNamesEveryOptionSettingOfTheConnectionAndExitCode) {
  // The wide page makes it less likely that a searched phrase is broken across two lines.
  const test::ProgramResult man =
      test::RunCommand({"env", "MANWIDTH=200", "LC_ALL=C.UTF-8", "man", "-l", Page("MyZintra.1")});
  ASSERT_EQ(man.exitCode, 0) << man.output;
  // The number in brackets is the low byte that a shell sees: 1000 - 3 * 256 = 232.
  for (const char* text :
       {"/ELx", "/ESx", "/NOWGET", "--help", "--version", "--quelle", "Kursquellen.Cfg", "Kursquellen.Schluessel", "MYHOST", "MYPORT", "MYUSER",
        "MYPASSWORD", "MYDB", "MYTLS", "MYTLSCA", "ohne-pruefung", "~/.my.cnf", "[myzintra]", "MYZINTRA_DIR", "XDG_DATA_HOME",
        "MYSQL_UNIX_PORT", "1000 (232)", "1001 (233)", "1002 (234)", "1003 (235)", "2000 (208)",
        "2001 (209)", "4000 (160)", "4001 (161)"})
    EXPECT_NE(man.output.find(text), std::string::npos) << text;
}

TEST(ManPages, NameTheSmallestTerminalTheProgramAccepts) {
  const test::ProgramResult man =
      test::RunCommand({"env", "MANWIDTH=200", "LC_ALL=C.UTF-8", "man", "-l", Page("MyZintra.1")});
  ASSERT_EQ(man.exitCode, 0) << man.output;
  // Taken from the program's constants, so changing the minimum size fails this test until the
  // page follows.
  const std::string width = std::to_string(kMainScreenMinWidth);
  const std::string height = std::to_string(kMainScreenMinHeight);
  EXPECT_NE(man.output.find("at least " + width + " columns and " + height + " rows (" + width +
                            "\u00D7" + height + ")"),
            std::string::npos)
      << man.output;
  // A minimum width of 80 would contradict this check, since the sentence required above would
  // then contain the text.
  EXPECT_EQ(man.output.find("80 columns"), std::string::npos);
}

}  // namespace
}  // namespace zintra
