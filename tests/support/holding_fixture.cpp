#include "support/holding_fixture.h"

#include "portfolio/holding_store.h"

namespace zintra::test {

HoldingFixture::HoldingFixture(const std::string& tag)
    : tdb(tag), screens(new ScreensAtKeys(80, 25)), con(std::unique_ptr<Backend>(screens)),
      app(con) {
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
  con.BeginScreen();
}

int HoldingFixture::AddHolding(TAktie a) {
  a.AktieID = InsertAktieRow(app.db, a, a.DepotID);
  app.pf.Aktien[++app.pf.AktienAnzahl] = a;
  return app.pf.AktienAnzahl;
}

void HoldingFixture::AddQuote(int pos, const std::string& when, double vortag, double kurs) {
  tdb.Exec("insert into kurs values (0," + std::to_string(app.pf.Aktien[pos].AktieID) + ",0,0,'" +
           when + "'," + SqlReal(kurs) + ",0," + SqlReal(vortag) + ",1)");
}

}  // namespace zintra::test
