/*
 * Prepares a database-backed program state on a taken screen, and reads rows of text from the live
 * screen or from recorded snapshots. Holdings and quotes go straight into the tables, so the
 * program under test has to load them itself before they appear in Aktien. Two free functions
 * build expected text, for an export line and for a framed screen row.
 */
#include "support/main_screen_env.h"

#include "base/dates.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/sql_text.h"
#include "storage/database.h"

namespace zintra::test {

namespace {

std::string CellText(const std::vector<Cell>& cells, int width, int y, int x, int length) {
  // A negative length means up to the right edge: x = 3 at width 80 gives 78 characters.
  if (length < 0) length = width - x + 1;
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(cells[(y - 1) * width + x - 1 + i].ch);
  return s;
}

}  // namespace

ScreenEnv::ScreenEnv(const std::string& tag, int width, int height) : DatabaseState(tag, width, height) {
  app.pf.ShownDay = Today();
  app.pf.Depots[1] = TDepot{1, "Standard"};
  // The remaining depots keep their numbers but get empty names.
  for (int k = 2; k <= kMaxDepots; ++k) app.pf.Depots[k] = TDepot{k, ""};
  con.BeginScreen();
}

// Runs before the base class is destroyed, while con still exists.
ScreenEnv::~ScreenEnv() { con.EndScreen(); }

int ScreenEnv::StoreHolding(const SeedHolding& h) {
  TAktie a;
  a.WKN = h.wkn;
  a.Symbol = h.symbol;
  a.Boerse = h.boerse;
  a.Name = h.name;
  a.KaufKurs = h.kaufKurs;
  a.Waehrung = h.waehrung;
  a.Faktor = h.faktor;
  a.Stueck = h.stueck;
  a.KaufDatum = h.kaufDatum;
  a.Gebuehr1 = h.gebuehr1;
  a.Gebuehr2 = h.gebuehr2;
  a.Gebuehr3 = h.gebuehr3;
  a.Dividende = h.dividende;
  a.Beobachten = h.beobachten;
  tdb.Exec(AktieInsertSql(a, h.depot));
  // The insert does not return its key; the highest AktieID is the new row as long as the test is
  // the only writer.
  return std::stoi(tdb.Scalar("select max(AktieID) as v from aktie"));
}

void ScreenEnv::AddQuote(int aktieId, const SeedQuote& q) {
  // The values follow the column order of kurs, which differs from the field order of SeedQuote.
  tdb.Exec("insert into kurs values (0," + SqlInt(aktieId) + "," + SqlReal(q.hoch) + "," +
           SqlReal(q.tief) + "," + SqlDateTime(q.zeit) + "," + SqlReal(q.kurs) + "," +
           SqlInt(q.volumen) + "," + SqlReal(q.vortag) + "," + SqlReal(q.faktor) + ")");
}

std::string ScreenEnv::Row(int y, int x, int length) const {
  if (length < 0) length = con.ScreenWidth() - x + 1;
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(con.CellAt(x + i, y).ch);
  return s;
}

std::string ScreenEnv::SnapshotRow(size_t k, int y, int x, int length) const {
  return CellText(headless().ShownAtKey(k), con.ScreenWidth(), y, x, length);
}

std::string ExportLine(const std::string& wkn, const std::string& name) {
  // The WKN also serves as the symbol. Both texts go in unescaped, so an apostrophe has to be
  // escaped by the caller.
  return "insert into aktie values (0,0,'" + wkn + "','" + wkn + "','F','" + name +
         "',12.50,'EUR',1.000000, 1.00000000000000E+0001,'2002-12-20',0.00000,0.00000,0.00000,0.00,0)";
}

std::string Columns(std::initializer_list<std::pair<int, std::string>> texts, int width) {
  std::string row(static_cast<size_t>(width - 2), ' ');
  // The row begins at screen column 2, so a text for column 10 starts at index 8. Later texts
  // overwrite earlier ones, and one that runs past the end makes the row longer.
  for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col - 2), text.size(), text);
  return row;
}

}  // namespace zintra::test
