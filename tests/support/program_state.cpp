/*
 * Builds the state a test runs the App on: a headless console, the App over it and, for
 * DatabaseState, a fresh database that the App's settings and connection are pointed at.
 */
#include "support/program_state.h"

namespace zintra::test {

// Members are built in declaration order, so dir has already set MYZINTRA_DIR when the App is
// constructed.
ProgramState::ProgramState(int width, int height) : con(MakeHeadlessBackend(width, height)), app(con) {}

std::string ProgramState::Log() const { return dir.Exists("MyZintra.Log") ? dir.Read("MyZintra.Log") : ""; }

DatabaseState::DatabaseState(const std::string& tag, int width, int height)
    : ProgramState(width, height), tdb(tag) {
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
}

TAktie& AppendHolding(Portfolio& pf, const std::string& wkn, const std::string& symbol,
                      const std::string& boerse, const std::string& waehrung, const std::string& name) {
  // The count is raised first: from an empty table the first holding lands in slot 1 with AktieID
  // 1.
  TAktie& a = pf.Aktien[++pf.AktienAnzahl];
  a = TAktie{};
  a.AktieID = pf.AktienAnzahl;
  a.DepotID = 1;
  a.WKN = wkn;
  a.Symbol = symbol;
  a.Boerse = boerse;
  a.Waehrung = waehrung;
  a.Name = name;
  a.Faktor = 1;
  return a;
}

}  // namespace zintra::test
