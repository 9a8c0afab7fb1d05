// Texts at the edges end to end: the real program in a terminal (tmux), its
// program directory and the browser's bookmark file under paths with an
// umlaut, a download through a wget stand-in, and exports that the real
// tools read: Python's csv module, the mariadb client with its default
// options, and the program's own import.
#include <gtest/gtest.h>
#include "support/classic_sources.h"
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/cp850.h"
#include "storage/database.h"
#include "storage/sql_import.h"
#include "support/fake_clock.h"
#include "support/run_program.h"
#include "support/test_env.h"
#include "support/tmux_session.h"
#include "ui/import_dialog.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

// Names with umlauts and the characters that break files and statements; the
// euro sign cannot pass the CP850 connection, so none holds it.
const std::string kDepot = "B\x94rse & S\x94hne";
const std::string kName1 = "M\x81ller & S\x94hne 'Gro\xE1' \"\x8El\"; \xE1";
const std::string kName2 = "Gr\x81n\x84r ; \"x\" ' \x99";
const std::string kOwnBookmark =
    "<DT><A HREF=\"http://x.example/\">\xE6\x97\xA5\xE6\x9C\xAC M\xC3\xBCller</A>\r\n";

std::string Sql(const std::string& cp850) {
  std::string out;
  for (char c : cp850) {
    if (c == '\'' || c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return "'" + out + "'";
}

// Writes each file it is asked for: the German quotes file gets one line.
void WriteQuotingWget(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "#!/bin/sh\n"
         "out=''\n"
         "while [ $# -gt 0 ]; do [ \"$1\" = -O ] && out=$2; shift; done\n"
         "case \"$out\" in\n"
         "  *Quotes.GER.part) printf '\"710000.F\";44,20;\"00:01\";+0,30;43,10;44,50;43,90;1520\\r\\n' > \"$out\" ;;\n"
         "esac\n";
  out.close();
  chmod(path.c_str(), 0755);
}

class TextAtTheEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    home = dir.path() + "J\xC3\xBCrgen M\xC3\xBCller/";
    prog = home + "Programm/";
    fs::create_directories(prog);
    test::WriteClassicSources(prog);
    fs::create_directories(home + "Lesezeichen");
    bookmarks = home + "Lesezeichen/bookmarks.html";
    std::ofstream(bookmarks, std::ios::binary) << "<DL><p>\r\n" << kOwnBookmark << "</DL><p>\r\n";
    WriteQuotingWget(home + "wget");
    source.Exec("insert into depot values (0,1," + Sql(kDepot) + ")");
    source.Exec("insert into aktie values (0,1,'710000','DCX','F'," + Sql(kName1) +
                ",0.0345,'EUR',1,0.3333333333333333,'2002-03-15',2.675,0.125,1e-7,0.52,0)");
    source.Exec("insert into aktie values (0,1,'851399','IBM',''," + Sql(kName2) +
                ",152.5,'USD',0.9612345678901,3,'2001-07-02',9.9,0,0,1234567.891,0)");
    // A UTF-8 settings file with a byte-order mark; every path holds umlauts.
    std::ofstream(prog + "MyZintra.Cfg", std::ios::binary)
        << "\xEF\xBB\xBFMYHOST localhost\nMYUSER root\nMYDB " << source.name()
        << "\nWGETPATHOS2 " << home << "wget\nBOOKMARKS " << bookmarks << "\n";
  }

  void Start() {
    exitFile = dir.path() + "exit";
    // On a weekday, so that the downloaded quotes are read.
    tmux = std::make_unique<test::TmuxSession>(
        test::AtTime(std::string(test::kMonday) + " 12:00:00",
                     {"env", "-u", "COMSPEC", "MYZINTRA_DIR=" + prog,
                      "MYSQL_UNIX_PORT=" + std::string(std::getenv("MYSQL_UNIX_PORT")), "sh", "-c",
                      "\"$0\"; echo $? > \"$1\"; sleep 30", test::BinaryDir() + "/MyZintra", exitFile}),
        "tmux-256color");
    ASSERT_TRUE(tmux->WaitFor([&] { return PaneText().find("710000") != std::string::npos; }))
        << PaneText();
    tmux->WaitFor([&] { return (program = test::ChildProcess(tmux->PanePid())) > 0; });
    ASSERT_TRUE(tmux->WaitUntilReadyForKey(program)) << PaneText();
  }
  // Keys typed ahead are dropped by the program, so each key waits for what
  // it shows and for the program to be ready for the next.
  void KeyThenSee(const std::string& k, const std::string& shown) {
    const long before = test::TmuxSession::ReadsOf(program);
    tmux->SendKey(k);
    ASSERT_TRUE(Shows(shown)) << k << ": " << PaneText();
    ASSERT_TRUE(tmux->WaitUntilReadyForKey(program, before)) << k << ": " << PaneText();
  }
  void KeyThenBoxCloses(const std::string& k, const std::string& boxText) {
    KeyThenSee(k, boxText);
    // Where the program's /proc files are hidden, a settled pane may still show the box.
    EXPECT_TRUE(tmux->WaitFor([&] { return PaneText().find(boxText) == std::string::npos; }, 10000))
        << k << ": " << PaneText();
    ASSERT_TRUE(tmux->WaitUntilReadyForKey(program)) << k << ": " << PaneText();
  }
  bool Shows(const std::string& text) const {
    return tmux->WaitFor([&] { return PaneText().find(text) != std::string::npos; }, 10000);
  }
  void Export(char key) {
    KeyThenSee("e", "[Kurse exportieren]");
    KeyThenBoxCloses(std::string(1, key), "gespeichert");
  }
  int ExitCode() {
    tmux->WaitFor([&] { return fs::exists(exitFile); }, 15000);
    return std::stoi(dir.Read("exit"));
  }
  std::string PaneText() const {
    std::string all;
    for (int y = 1; y <= 25; ++y) all += tmux->Row(y) + "\n";
    return all;
  }
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Rows of `copy` equal to those of the source, every column compared as
  // a value; the count of holdings when all are identical.
  std::string IdenticalRows(const std::string& copy) {
    return source.Scalar(
        "select count(*) as v from aktie a join " + copy +
        ".aktie b using (WKN, Symbol, Boerse, Name, KaufKurs, Waehrung, Faktor, Stueck, KaufDatum,"
        " Gebuehr1, Gebuehr2, Gebuehr3, Dividende, Beobachten) where binary a.Name = binary b.Name");
  }

  test::TempProgramDir dir;
  test::TestDatabase source{"text_e2e"};
  std::string home, prog, bookmarks, exitFile;
  std::unique_ptr<test::TmuxSession> tmux;
  pid_t program = -1;
};

TEST_F(TextAtTheEdges, UmlautPathsDownloadExportsAndBookmarks) {
  // The first run ends by writing the download command file; the second runs it.
  Start();
  tmux->SendKey("M-x");
  ASSERT_EQ(ExitCode(), 0) << PaneText();
  fs::remove(exitFile);
  Start();
  KeyThenBoxCloses("W", "Download:");
  EXPECT_TRUE(Shows("44.20")) << PaneText();
  for (char key : {'h', 'c', 'i'}) Export(key);
  tmux->SendKey("M-x");
  ASSERT_EQ(ExitCode(), 0) << PaneText();

  // The command file named the program directory's real bytes.
  const std::string wgetCmd = ReadFile(prog + "MyWGet.Cmd");
  EXPECT_NE(wgetCmd.find("-O '" + prog + "Quotes.GER.part'"), std::string::npos) << wgetCmd;
  EXPECT_EQ(source.Scalar("select count(*) as v from kurs where AktKurs = 44.2"), "1");

  // The bookmark file: the browser's own line as it was, the folder in UTF-8.
  const std::string marks = ReadFile(bookmarks);
  EXPECT_NE(marks.find(kOwnBookmark), std::string::npos) << marks;
  EXPECT_NE(marks.find("<DT><H3>MyZintra</H3>"), std::string::npos) << marks;
  EXPECT_NE(marks.find(">Chart " + Cp850ToUtf8("M\x81ller &amp; S\x94hne")), std::string::npos) << marks;
  EXPECT_EQ(marks.find("<H3>MyZintra</H3>"), marks.rfind("<H3>MyZintra</H3>")) << "one folder, replaced";
  EXPECT_EQ(ReadFile(prog + "Bookmark.Htm").rfind("<DL><p>\r\n" + kOwnBookmark, 0), 0u);

  const std::string base = prog + "d." + Cp850ToUtf8(kDepot);
  // HTML: valid UTF-8 that says so.
  const std::string html = ReadFile(base + ".html");
  EXPECT_EQ(html.rfind("<html><head><meta charset=\"utf-8\"><title>", 0), 0u) << html.substr(0, 80);
  EXPECT_EQ(test::RunCommand({"python3", "-c",
                              "import sys; open(sys.argv[1], 'rb').read().decode('utf-8')",
                              base + ".html"})
                .exitCode,
            0);
  EXPECT_NE(html.find(Cp850ToUtf8("M\x81ller &amp; S\x94hne")), std::string::npos);

  // CSV: Python's csv module, told only UTF-8 (the byte-order mark goes with utf-8-sig).
  const test::ProgramResult csv = test::RunCommand(
      {"python3", "-c",
       "import csv, sys\n"
       "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
       "sys.stdout.write('\\n'.join(r[0] for r in rows[1:]))",
       base + ".csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.output;
  EXPECT_EQ(csv.output, Cp850ToUtf8(kName1) + "\n" + Cp850ToUtf8(kName2));

  // SQL: the standard client with its default options, into an empty database.
  test::TestDatabase client{"text_e2e_client"};
  const test::ProgramResult load = test::RunCommand(
      {"sh", "-c", "mariadb --no-defaults -uroot \"$1\" < \"$2\" 2>&1", "sh", client.name(), base + ".Sql"});
  ASSERT_EQ(load.exitCode, 0) << load.output;
  EXPECT_EQ(IdenticalRows(client.name()), "2");

  // SQL: the program's own import, into an empty database.
  test::TestDatabase imported{"text_e2e_import"};
  Database db;
  imported.Connect(db);
  std::string error;
  EXPECT_TRUE(ImportSqlFile(db, Utf8ToCp850IfUtf8(base + ".Sql"), 1, &error)) << error;
  EXPECT_EQ(IdenticalRows(imported.name()), "2");
}

}  // namespace
}  // namespace zintra
