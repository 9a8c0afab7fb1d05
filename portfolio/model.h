// The in-memory portfolio: holdings table, depot table, derived figures.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zintra {

// Holdings a depot takes through the holding form; a depot filled by other
// means (an import, another client) is loaded whole.
constexpr int kMaxAktien = 500;
constexpr int kMaxDepots = 9;

struct TAktie {
  int32_t AktieID = 0;
  int32_t DepotID = 0;
  std::string WKN;      // 10
  std::string Symbol;   // 10
  std::string Boerse;   // 3
  std::string Name;     // 60
  double KaufKurs = 0;
  std::string Waehrung; // 3
  double Faktor = 0;
  double Stueck = 0;
  double KaufDatum = 0;
  double Gebuehr1 = 0;
  double Gebuehr2 = 0;
  double Gebuehr3 = 0;
  double Dividende = 0;
  int32_t Beobachten = 0;
  double AktKurs = 0;
  double Vortag = 0;
  int32_t HandelsVolumen = 0;
  double TagHoch = 0;
  double TagTief = 0;
  double AktKursZeit = 0;
  double HoechstKurs = 0;
  double TiefstKurs = 0;
  double HoechstKursZeit = 0;
  double TiefstKursZeit = 0;
};

constexpr size_t kLenWKN = 10, kLenSymbol = 10, kLenBoerse = 3, kLenName = 60,
                 kLenWaehrung = 3, kLenDepotName = 40;

struct TDepot {
  int Nummer = 0;
  std::string Name;  // 40; a depot exists while its name is not empty
};

// Positions are 1-based as everywhere in the program: Aktien[1..AktienAnzahl],
// Depots[1..9]; slot 0 is never used. Aktien has at least kMaxAktien + 1
// slots and grows through AddAktie.
struct Portfolio {
  std::vector<TAktie> Aktien = std::vector<TAktie>(kMaxAktien + 1);
  int AktienAnzahl = 0;
  std::array<TDepot, kMaxDepots + 1> Depots{};
  // Each slot's name as the table has it, as last loaded or saved: only a
  // slot whose name differs is written back.
  std::array<std::string, kMaxDepots + 1> SavedDepotNames{};
  int CurrentDepot = 1;
  // The depot whose holdings Aktien holds (0: every depot), set by each load.
  int LoadedDepot = 0;
  double ShownDay = 0;
  double MinDate = 0;

  void ClearAktien();
  // A new empty holding at position AktienAnzahl + 1, which it counts.
  TAktie& AddAktie();
  bool DepotExists(int n) const { return n >= 1 && n <= kMaxDepots && !Depots[n].Name.empty(); }
};

// Positions into Aktien (1..AktienAnzahl) in some order: a view of the table
// that leaves the table as it is.
using Positions = std::vector<int>;

// 1..AktienAnzahl in table order.
Positions TablePositions(const Portfolio& pf);

// The positions of view, in its order, whose holding is taken and is the
// first taken one of its pair of symbol and currency; a holding without a
// symbol is a pair of its own.
Positions FirstPerSymbol(const Portfolio& pf, const Positions& view,
                         const std::function<bool(const TAktie&)>& taken);

double CalcGebuehr(double amount, double percent);
double CalcAenderung(double base, double value);
double CalcKaufwert(const TAktie& a);
double CalcIstwert(const TAktie& a);
double CalcVortagwert(const TAktie& a);
double SumKaufwert(const Portfolio& p);
double SumIstwert(const Portfolio& p);
double SumVortagwert(const Portfolio& p);
double SumAenderungVortag(const Portfolio& p);
// Gain of a holding in percent of its cost; 0 without a purchase price or cost.
double CalcGewinnProzent(const TAktie& a);

}  // namespace zintra
