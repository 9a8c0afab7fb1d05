// The program state of the screen tests, with seeding of holdings and quotes.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/program_state.h"

namespace zintra::test {

struct SeedHolding {
  int depot = 1;
  std::string wkn{}, symbol{}, boerse{}, name{};
  double kaufKurs = 0;
  std::string waehrung = "EUR";
  double faktor = 1, stueck = 0;
  double kaufDatum = 37000;
  double gebuehr1 = 0, gebuehr2 = 0, gebuehr3 = 0, dividende = 0;
  int beobachten = 0;
};

struct SeedQuote {
  double zeit = 0;
  double kurs = 0, vortag = 0, hoch = 0, tief = 0;
  int volumen = 0;
  double faktor = 1;
};

// The program state of the screen tests: on the taken screen, depot 1 named
// "Standard", ShownDay today.
class ScreenEnv : public DatabaseState {
 public:
  explicit ScreenEnv(const std::string& tag, int width = 80, int height = 25);
  ~ScreenEnv();

  // Inserts the holding's row (nothing in Aktien); returns its AktieID.
  int StoreHolding(const SeedHolding& h);
  void AddQuote(int aktieId, const SeedQuote& q);
  void NameDepot(int n, const std::string& name) { app.pf.Depots[n] = TDepot{n, name}; }

  void Keys(std::initializer_list<Key> keys) { headless().PushKeys(keys); }
  void Text(std::string_view cp850) { headless().PushText(cp850); }

  // Characters of screen row y from column x (CP850), now or in snapshot k.
  std::string Row(int y, int x = 1, int length = -1) const;
  std::string SnapshotRow(size_t k, int y, int x = 1, int length = -1) const;
  size_t Snapshots() const { return headless().KeyRequests(); }
  uint8_t Attr(int x, int y) const { return con.CellAt(x, y).attr; }

  // Gives every colour of the settings an attribute of its own, so that a
  // map of the attributes tells the colours apart: a lower-case letter per
  // colour (RoleLegend), upper-case under the selection bar.
  void UseRoleColours();
  // Snapshot k (see ShownAtKey) as text and as a map of the colours.
  std::string ShownText(size_t k) const;
  std::string ShownRoles(size_t k) const;
};

// Functions, not constants: the date arithmetic must not run before main.
double Friday();    // 20.12.2002
double Thursday();  // 19.12.2002

// One holding of each kind, quoted on Friday and bought relative to today,
// sorted by symbol A..E: owned with two quotes, watched, no quote on
// Friday, held for more than a year, at a loss.
void SeedKinds(ScreenEnv& env);

// One line of the SQL export: a holding with depot number 0, 10 shares at 12.50.
std::string ExportLine(const std::string& wkn, const std::string& name);

// A row of 78 cells (screen columns 2..79) with the texts at their columns.
std::string Columns(std::initializer_list<std::pair<int, std::string>> texts, int width = 80);

}  // namespace zintra::test
