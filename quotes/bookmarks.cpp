/*
 * Builds a link file of three overview addresses from the holdings and puts a folder of links and
 * charts into the browser's bookmark file. WriteLinkFile stores the lines of BuildURL;
 * UpdateBookmarkFile reads them back, sets them at the top of the folder and removes the link
 * file, so the link file has to be written first. Repeated holdings in BuildURL are found by
 * comparing neighbours, which works only on the sorted orders of UrlOrdersOf.
 */
#include "quotes/bookmarks.h"

#include <filesystem>

#include "base/cp850.h"
#include "base/files.h"
#include "base/log.h"
#include "base/safe_file.h"
#include "base/text.h"
#include "base/text_file.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "portfolio/sort_orders.h"
#include "quotes/quote_files.h"
#include "quotes/services.h"

namespace zintra {

namespace {

constexpr const char* kLinkFile = "URL";
constexpr const char* kTempFile = "Bookmarks.Temp";
constexpr const char* kBackupFile = "Bookmark.Htm";
constexpr const char* kLockFile = "Netscape.!!!";
// With six-character WKNs, 36 of them and the plus signs between take 251 characters, so a 37th no
// longer fits whole.
constexpr size_t kMaxExchangeList = 255;

std::string Http(const char* host) { return std::string("http://") + host; }

// The exchange "DFK" is tested before the currency, so such a holding gets the fund address even
// in EUR. WKN 123456 gives the key "DE0001234566.DFK" there.
std::string ChartAddress(const TAktie& a) {
  if (a.Boerse == "DFK") {
    std::string sym = "DE000" + a.WKN + "6." + a.Boerse;
    return Http(services::kFundChartHost) + "/db/db.html?timespan=6&sym=" + sym + "&showi=" + sym;
  }
  if (a.Waehrung == "EUR") return Http(services::kGermanQuoteHost) + "/q?s=" + GermanKey(a) + "&d=1y";
  return Http(services::kUsQuoteHost) + "/q?s=" + a.Symbol + "&d=1y";
}

// The part after "http://" up to the next "/"; empty without one.
std::string HostOf(const std::string& address) {
  if (address.size() <= 7) return "";
  size_t slash = address.find('/', 7);
  return slash == std::string::npos ? "" : address.substr(7, slash - 7);
}

std::string Link(std::string address, const std::string& text) {
  // Characters that would end the attribute or open a tag go in URL-encoded.
  ReplaceAll(address, "\"", "%22");
  ReplaceAll(address, "<", "%3C");
  ReplaceAll(address, ">", "%3E");
  return "      <DT><A HREF=\"" + address + "\">" + HtmlText(text) + "</A>\r\n";
}

std::string FolderBlock(const std::string* links, const Portfolio& pf, const Positions& order) {
  std::string out = "    <DT><H3>MyZintra</H3>\r\n    <DL><p>\r\n";
  if (links) {
    for (const std::string& raw : SplitLines(*links)) {
      std::string address = Trim(raw);
      // A bare plus sign in a query stands for a blank. The second line of the link file joins its
      // WKNs with plus signs; the other two lines use "%2B" already, which this leaves alone.
      ReplaceAll(address, "+", "%2B");
      if (!address.empty()) out += Link(address, HostOf(address));
    }
  }
  out += "    <HR>\r\n";
  // Only holdings whose Beobachten is 0 get a chart link; those without a WKN are dropped inside
  // the loop.
  for (int i : FirstPerSymbol(pf, order, [](const TAktie& a) { return a.Beobachten == 0; })) {
    const TAktie& a = pf.Aktien[i];
    if (a.WKN.empty()) continue;
    out += Link(ChartAddress(a),
                "Chart " + (a.Name.empty() ? a.Symbol : a.Name) + " " + a.Waehrung);
  }
  out += "    </DL><p>\r\n";
  return out;
}

// The orders of the link file's lines: by WKN and exchange, then by symbol
// from there; the bookmark folder lists its charts by WKN and exchange again
// from the symbol order.
struct UrlOrders {
  Positions byWkn, bySymbol, folder;
};

// Each order is a copy of the one before, sorted again, so the steps cannot be swapped without
// changing what the next sort starts from.
UrlOrders UrlOrdersOf(const Portfolio& pf) {
  UrlOrders o;
  o.byWkn = TablePositions(pf);
  SortWknBoerse(pf, o.byWkn);
  o.bySymbol = o.byWkn;
  SortSymbol(pf, o.bySymbol);
  o.folder = o.bySymbol;
  SortWknBoerse(pf, o.folder);
  return o;
}

}  // namespace

std::string BuildURL(const Portfolio& pf) {
  // An empty table gives an empty text. Otherwise there are three lines, even when no holding fits
  // one of them.
  if (pf.AktienAnzahl == 0) return "";
  const UrlOrders orders = UrlOrdersOf(pf);

  std::string line1 = Http(services::kGermanQuotePageHost) + "/quotes/de/quote?symbols=";
  std::string list;
  std::string prevWkn, prevBoerse;
  for (int i : orders.byWkn) {
    const TAktie& a = pf.Aktien[i];
    // The previous key moves on before the filter, so each row is compared with its direct
    // neighbour, whatever its currency. Both keys start empty, so a first row with neither WKN nor
    // exchange counts as a repeat.
    bool sameAnyCase = AsciiUpper(a.WKN) == AsciiUpper(prevWkn) &&
                       AsciiUpper(a.Boerse) == AsciiUpper(prevBoerse);
    prevWkn = a.WKN;
    prevBoerse = a.Boerse;
    if (a.Waehrung != "EUR" || sameAnyCase) continue;
    line1 += GermanKey(a) + "%2B";
  }
  line1 += "&detailed=t";

  prevWkn.clear();
  prevBoerse.clear();
  for (int i : orders.byWkn) {
    const TAktie& a = pf.Aktien[i];
    // Unlike the first line, upper and lower case count as different here. The exchange is
    // compared but not written, so a WKN held at two exchanges is listed twice.
    bool same = a.WKN == prevWkn && a.Boerse == prevBoerse;
    prevWkn = a.WKN;
    prevBoerse = a.Boerse;
    if (a.Waehrung != "EUR" || same) continue;
    list += (list.empty() ? "" : "+") + a.WKN;
  }
  std::string line2 = Http(services::kExchangeQuotePageHost) + "/cgi-bin/such.cgi?such=" +
                      Cut(list, kMaxExchangeList);

  std::string line3 = Http(services::kUsQuoteHost) + "/q?s=";
  std::string prevSymbol, prevWaehrung;
  for (int i : orders.bySymbol) {
    const TAktie& a = pf.Aktien[i];
    bool sameAnyCase = AsciiUpper(a.Symbol) == AsciiUpper(prevSymbol) &&
                       AsciiUpper(a.Waehrung) == AsciiUpper(prevWaehrung);
    prevSymbol = a.Symbol;
    prevWaehrung = a.Waehrung;
    if (a.Waehrung == "EUR" || sameAnyCase) continue;
    std::string symbol = a.Symbol;
    // "^ABC" goes into the query as "%5EABC".
    ReplaceAll(symbol, "^", "%5E");
    line3 += symbol + "%2B";
  }
  line3 += "&d=t";
  return line1 + "\r\n" + line2 + "\r\n" + line3 + "\r\n";
}

std::string BuildBookmarks(const std::string& oldFile, const std::string* links, const Portfolio& pf,
                           Zeichensatz set) {
  return BuildBookmarks(oldFile, links, pf, TablePositions(pf), set);
}

std::string BuildBookmarks(const std::string& oldFile, const std::string* links, const Portfolio& pf,
                           const Positions& order, Zeichensatz set) {
  std::string out;
  bool written = false;
  auto lines = SplitLines(oldFile);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Compared in upper case, so the folder is found however the tags are written. Only the first
    // such heading is replaced; with none in the file, the folder goes to the end.
    if (!written && AsciiUpper(line).find("MYZINTRA</H3>") != std::string::npos) {
      out += FileBytes(FolderBlock(links, pf, order), set);
      written = true;
      // The old folder's lines up to and with its closing line go.
      while (++i < lines.size() && AsciiUpper(Trim(lines[i])) != "</DL><P>") {
      }
      // i stands on the old closing line here, and the loop's ++i steps past it.
      continue;
    }
    // Empty lines drop out, and each kept line is given a CR LF.
    if (!line.empty()) out += line + "\r\n";
  }
  if (!written) out += FileBytes(FolderBlock(links, pf, order), set);
  return out;
}

bool FileCopy(const std::string& source, const std::string& target, FileError* error) {
  std::string content;
  FileError failure;
  // The source is read whole before the target is touched, so a failed read leaves the target as
  // it was.
  if (ReadTextFile(source, content, &failure) && WriteFileAtomically(target, content, &failure)) return true;
  WriteLog("FileCopy failed " + Utf8ToCp850IfUtf8(source) + " -> " + Utf8ToCp850IfUtf8(target));
  return Failed(error, target, failure.err);
}

bool WriteLinkFile(const std::string& dir, const Portfolio& all, Zeichensatz set, FileError* error) {
  return WriteFileAtomically(dir + kLinkFile, FileBytes(BuildURL(all), set), error);
}

bool BookmarkBrowserRuns(const TConfig& cfg) {
  // With an error code the call does not throw; a lock file that cannot be checked counts as
  // absent.
  std::error_code ec;
  return std::filesystem::exists(cfg.NETSCAPE + kLockFile, ec);
}

BookmarkResult UpdateBookmarkFile(const TConfig& cfg, const std::string& dir, const Portfolio& all,
                                  FileError* error) {
  // This comes before any reading or removing, so the link file stays in place for a later update.
  if (BookmarkBrowserRuns(cfg)) return BookmarkResult::BrowserRuns;
  std::string old;
  if (!ReadTextFile(cfg.BOOKMARKS, old, error)) {
    LogOsError("WriteBookmark", error->err);
    return BookmarkResult::Unreadable;
  }
  std::string links;
  // Without a link file the folder is built from the table alone.
  FileError noLinks;
  bool haveLinks = ReadTextFile(dir + kLinkFile, links, &noLinks);
  links = FileTextToCp850(links);
  std::string fresh =
      BuildBookmarks(old, haveLinks ? &links : nullptr, all, UrlOrdersOf(all).folder, cfg.ZEICHENSATZ);
  // The links are in fresh by now. A later update without a new link file makes a folder of charts
  // alone.
  if (haveLinks) RemoveFile(dir + kLinkFile);

  // The temporary file is whole or absent, so the copy below never spreads a
  // half-written file.
  FileError freshError, copyError;
  const bool freshWritten = WriteFileAtomically(dir + kTempFile, fresh, &freshError);
  // A backup that cannot be made is logged by FileCopy; the new folder is written all the same.
  FileError noBackup;
  // The backup has to come before the next copy, which replaces the very file being saved.
  FileCopy(cfg.BOOKMARKS, dir + kBackupFile, &noBackup);
  const bool copied = FileCopy(dir + kTempFile, cfg.BOOKMARKS, &copyError);
  RemoveFile(dir + kTempFile);
  // When the temporary file was not written, its own error is reported, because a failed copy
  // would only follow from it.
  if (!freshWritten || !copied) {
    *error = !freshWritten ? freshError : copyError;
    return BookmarkResult::NotWritten;
  }
  return BookmarkResult::Written;
}

}  // namespace zintra
