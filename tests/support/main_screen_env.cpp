/*
 * Seeds holdings and quotes through SQL and turns screens into strings that tests can compare.
 * StoreHolding returns the key that AddQuote needs, so a holding is stored before its quotes. For
 * colour checks, UseRoleColours gives the settings distinct attributes before anything is drawn,
 * and ShownRoles later translates a snapshot back into letters through RoleLegend. Row and Attr
 * read the live screen, while the Shown functions and SnapshotRow read the screen kept at a key
 * wait.
 */
#include "support/main_screen_env.h"

#include "base/dates.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/sql_text.h"
#include "storage/database.h"
#include "support/screen_text.h"

namespace zintra::test {

namespace {

std::string CellText(const std::vector<Cell>& cells, int width, int y, int x, int length) {
  // A negative length means up to the right edge: at width 80, x = 3 gives 78 characters.
  if (length < 0) length = width - x + 1;
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>(cells[(y - 1) * width + x - 1 + i].ch);
  return s;
}

}  // namespace

ScreenEnv::ScreenEnv(const std::string& tag, int width, int height) : DatabaseState(tag, width, height) {
  app.pf.ShownDay = Today();
  app.pf.Depots[1] = TDepot{1, "Standard"};
  for (int k = 2; k <= kMaxDepots; ++k) app.pf.Depots[k] = TDepot{k, ""};
  con.BeginScreen();
}

// The body runs before the base's members are destroyed, so con still exists here.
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
  // The highest key is taken as that of the row just inserted, which holds while keys grow and
  // nobody else inserts in between.
  return std::stoi(tdb.Scalar("select max(AktieID) as v from aktie"));
}

void ScreenEnv::AddQuote(int aktieId, const SeedQuote& q) {
  // The values have no column list, so their order must stay that of the kurs table: high, low,
  // time, price, volume, previous day's price, factor.
  tdb.Exec("insert into kurs values (0," + SqlInt(aktieId) + "," + SqlReal(q.hoch) + "," +
           SqlReal(q.tief) + "," + SqlDateTime(q.zeit) + "," + SqlReal(q.kurs) + "," +
           SqlInt(q.volumen) + "," + SqlReal(q.vortag) + "," + SqlReal(q.faktor) + ")");
}

void ScreenEnv::UseRoleColours() {
  TConfig& c = app.cfg;
  uint8_t next = 0x21;  // clear of 0x07, the shadow's and a cell's never written
  // The fourteen roles get 0x21 to 0x2E. A further role needs an entry here and in RoleLegend, or
  // the map cannot tell it apart.
  for (uint8_t* role : {&c.EditColor, &c.COLORNORMAL, &c.COLORNORMALHI, &c.COLORPLUS, &c.COLORMINUS, &c.COLORFIX,
                        &c.COLORKAUFEN, &c.COLORKAUFENHI, &c.COLORBEOBACHTEN, &c.COLORWARN, &c.COLORWARNHI,
                        &c.COLORSTEUERFREI, &c.COLORKURSDATUM, &c.COLORKOMMA})
    *role = next++;
  // Flips only the top bit, so the inverted roles become 0xA1 to 0xAE and cannot meet a plain one.
  c.COLORINVERS = 0x80;
}

namespace {

// e Edit, n NORMAL, h NORMALHI, p PLUS, m MINUS, f FIX, k KAUFEN, j KAUFENHI,
// b BEOBACHTEN, w WARN, v WARNHI, s STEUERFREI, d KURSDATUM, c KOMMA; "_"
// a window's shadow or a cell never written (both 0x07).
std::vector<AttrLetter> RoleLegend(const TConfig& c) {
  const std::pair<uint8_t, char> roles[] = {
      {c.EditColor, 'e'},      {c.COLORNORMAL, 'n'},     {c.COLORNORMALHI, 'h'}, {c.COLORPLUS, 'p'},
      {c.COLORMINUS, 'm'},     {c.COLORFIX, 'f'},        {c.COLORKAUFEN, 'k'},   {c.COLORKAUFENHI, 'j'},
      {c.COLORBEOBACHTEN, 'b'}, {c.COLORWARN, 'w'},      {c.COLORWARNHI, 'v'},   {c.COLORSTEUERFREI, 's'},
      {c.COLORKURSDATUM, 'd'}, {c.COLORKOMMA, 'c'},
  };
  std::vector<AttrLetter> legend{{0x07, '_'}};
  for (auto [attr, letter] : roles) legend.push_back({attr, letter});
  for (auto [attr, letter] : roles)
    legend.push_back({static_cast<uint8_t>(attr ^ c.COLORINVERS), static_cast<char>(letter - 'a' + 'A')});
  return legend;
}

}  // namespace

std::string ScreenEnv::ShownText(size_t k) const {
  return ScreenText(headless().ShownAtKey(k), con.ScreenWidth());
}

std::string ScreenEnv::ShownRoles(size_t k) const {
  // The legend comes from the settings as they are now, so colours must not change between the
  // snapshot and this call.
  return AttrMap(headless().ShownAtKey(k), con.ScreenWidth(), RoleLegend(app.cfg));
}

double Friday() { return EncodeDate(2002, 12, 20); }
double Thursday() { return EncodeDate(2002, 12, 19); }

void SeedKinds(ScreenEnv& env) {
  // Read once, so that all purchase dates count from the same day even if midnight passes
  // meanwhile.
  const double today = Today();
  int a = env.StoreHolding({.wkn = "716460", .symbol = "A", .boerse = "F", .name = "SAP AG",
                          .kaufKurs = 100, .stueck = 10, .kaufDatum = today - 100});
  // Thursday holds both the higher high (115 against 112) and the lower low (100 against 104), so
  // the extremes come from a different row than Friday's price.
  env.AddQuote(a, {.zeit = Thursday() + EncodeTime(17, 0, 0), .kurs = 105, .vortag = 104,
                   .hoch = 115, .tief = 100, .volumen = 10});
  env.AddQuote(a, {.zeit = Friday() + EncodeTime(17, 35, 0), .kurs = 110, .vortag = 105,
                   .hoch = 112, .tief = 104, .volumen = 1234567});
  int b = env.StoreHolding({.symbol = "B", .name = "Beobachtungsposten AG", .kaufKurs = 20,
                          .stueck = 5, .kaufDatum = today - 10, .beobachten = 1});
  // Dates count in days, so 0.5 is noon. High and low stay 0 for this quote.
  env.AddQuote(b, {.zeit = Friday() + 0.5, .kurs = 10, .vortag = 12});
  int c = env.StoreHolding({.symbol = "C", .kaufKurs = 30, .stueck = 10, .kaufDatum = today - 50});
  env.AddQuote(c, {.zeit = Thursday() + 0.5, .kurs = 31, .vortag = 29});
  int d = env.StoreHolding({.wkn = "840400", .symbol = "D", .name = "Allianz", .kaufKurs = 10,
                          .stueck = 100, .kaufDatum = today - 400});
  // Price and previous price are equal, which gives a day without change.
  env.AddQuote(d, {.zeit = Friday() + 0.5, .kurs = 12, .vortag = 12});
  int e = env.StoreHolding({.wkn = "A1", .symbol = "E", .name = "Minus", .kaufKurs = 50,
                          .stueck = 20, .kaufDatum = today - 1});
  // Down 2 on the day and 10 below the purchase price.
  env.AddQuote(e, {.zeit = Friday() + 0.5, .kurs = 40, .vortag = 42});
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
  // The wkn also serves as the symbol.
  return "insert into aktie values (0,0,'" + wkn + "','" + wkn + "','F','" + name +
         "',12.50,'EUR',1.000000, 1.00000000000000E+0001,'2002-12-20',0.00000,0.00000,0.00000,0.00,0)";
}

std::string Columns(std::initializer_list<std::pair<int, std::string>> texts, int width) {
  std::string row(static_cast<size_t>(width - 2), ' ');
  // Column 2 is index 0, so a text at column 10 starts at index 8. Each text replaces as many
  // blanks as it is long, so the row keeps its width as long as the text fits.
  for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col - 2), text.size(), text);
  return row;
}

}  // namespace zintra::test
