/*
 * Checks how the text reported by the downloads becomes counts and one German summary line. Each
 * table row is parsed by ReadDownloadResults and the result goes on to DownloadSummaryText, so
 * both are checked on the same input; ResultName is checked apart.
 */
#include "quotes/download_results.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

TEST(DownloadResults, CountsResultLinesOnlyAndShowsTheFirstFailedAsText) {
  // A line counts only if it starts with lower-case ok or failed, a blank and a name. Some
  // literals are split, as in "\x07" "b", because the hex escape would otherwise take in the b as
  // another digit.
  struct Case {
    const char* what;
    std::string content;
    int fetched, failed;
    std::string firstFailed, text;
  } cases[] = {
      {"nothing reported", "", 0, 0, "", "Download: 0 Dateien geladen"},
      {"one fetched", "ok Quotes.GER\n", 1, 0, "", "Download: 1 Datei geladen"},
      {"the first failure is named",
       "ok Quotes.GER\nfailed USD.EUR\r\nfailed 975000.DFK\nok Quotes.USA\n", 2, 2, "USD.EUR",
       "Download: 2 Dateien geladen, 2 fehlgeschlagen (\xAFUSD.EUR\xAE)"},
      {"other lines are passed over", "okay x\nok\nfailed\n--2026 wget\nOK x\n ok x\n", 0, 0, "",
       "Download: 0 Dateien geladen"},
      {"a name with control bytes stays text", "failed a\x1B]2;x\x07" "b\n", 0, 1,
       "a^[]2;x^Gb", "Download: 0 Dateien geladen, 1 fehlgeschlagen (\xAF" "a^[]2;x^Gb\xAE)"},
      {"a UTF-8 name is shown in CP850", "failed M\xC3\xBCller.EUR\n", 0, 1, "M\x81ller.EUR",
       "Download: 0 Dateien geladen, 1 fehlgeschlagen (\xAFM\x81ller.EUR\xAE)"},
      {"a long name is cut", "failed " + std::string(200, 'x') + "\n", 0, 1, std::string(60, 'x'),
       "Download: 0 Dateien geladen, 1 fehlgeschlagen (\xAF" + std::string(60, 'x') + "\xAE)"},
  };
  for (const Case& c : cases) {
    DownloadSummary s = ReadDownloadResults(c.content);
    EXPECT_EQ(s.fetched, c.fetched) << c.what;
    EXPECT_EQ(s.failed, c.failed) << c.what;
    EXPECT_EQ(s.firstFailed, c.firstFailed) << c.what;
    EXPECT_EQ(DownloadSummaryText(s), c.text) << c.what;
  }
}

TEST(DownloadResults, ANameGoesIntoItsLineAsOneLineOfText) {
  EXPECT_EQ(ResultName("Quotes.GER"), "Quotes.GER");
  EXPECT_EQ(ResultName("9;rm\n.DFK"), "9;rm?.DFK");
  // The length 4 carries the string past its NUL byte.
  EXPECT_EQ(ResultName(std::string("a\0b\x7F", 4)), "a?b?");
}

}  // namespace
}  // namespace zintra
