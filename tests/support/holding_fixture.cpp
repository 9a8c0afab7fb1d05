/*
 * Puts test holdings into the aktie table and the in-memory Aktien together, and reads characters
 * and attributes back from the screens kept at the key waits.
 */
#include "support/holding_fixture.h"

#include "storage/holding_store.h"

namespace zintra::test {

HoldingFixture::HoldingFixture(const std::string& tag) : DatabaseState(tag) { con.BeginScreen(); }

int HoldingFixture::AddStoredHolding(TAktie a) {
  // The key is set before the copy into Aktien, since AddQuoteAtPosition takes it from there.
  a.AktieID = InsertAktieRow(app.db, a, a.DepotID);
  app.pf.Aktien[++app.pf.AktienAnzahl] = a;
  return app.pf.AktienAnzahl;
}

void HoldingFixture::AddQuoteAtPosition(int pos, const std::string& when, double vortag, double kurs) {
  tdb.Exec("insert into kurs values (0," + std::to_string(app.pf.Aktien[pos].AktieID) + ",0,0,'" +
           when + "'," + SqlReal(kurs) + ",0," + SqlReal(vortag) + ",1)");
}

std::string HoldingFixture::Text(size_t n, int x, int y, int length) const {
  const std::vector<Cell> cells = AsHeadless(con)->ShownAtKey(n);
  std::string s;
  // Cells lie row by row and x, y start at 1: at width 80, (3, 2) is index 82.
  for (int k = 0; k < length; ++k)
    s += static_cast<char>(cells.at(static_cast<size_t>((y - 1) * con.ScreenWidth() + x - 1 + k)).ch);
  return s;
}

uint8_t HoldingFixture::Attr(size_t n, int x, int y) const {
  return AsHeadless(con)->ShownAtKey(n).at(static_cast<size_t>((y - 1) * con.ScreenWidth() + x - 1)).attr;
}

}  // namespace zintra::test
