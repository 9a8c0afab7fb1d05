/*
 * Puts a fixed depot of holdings into the test database and gives tests the expected export files
 * to compare with. The table rows are ready-made pieces of SQL: SeedExportDepot joins each into an
 * insert for aktie, reads back the new AktieID and uses it to attach one row of kurs. A last
 * insert adds an earlier quote whose high of 35.0 exceeds the 32.5 of the quote day. ExportFixture
 * and CrLfLines then serve the comparison, byte for byte and line by line.
 */
#include "support/export_seed.h"

#include <fstream>
#include <sstream>

#include "base/dates.h"

namespace zintra::test {

namespace {

// Column values of aktie after AktieID and DepotID, and of its kurs row.
struct SeedHolding {
  // Pasted into the statement unchanged, so text needs its SQL quotes here and the values must
  // keep the table's column order.
  const char* aktie;
  const char* quoteTime;
  const char* highLow;     // TagHoch, TagTief
  const char* afterTime;   // AktKurs, HandelsVolumen, Vortag, Faktor
};

// The T-Aktie name reaches the server with a backslash before each inner quote, because C++ has
// already used up one level of escaping.
const SeedHolding kHoldings[] = {
    {"'519000','BMW.DE','BE','Bayerische Motoren Werke AG',30.5,'EUR',1,100,'2002-03-15',9.9,0.25,"
     "2.5,0.52,0",
     "17:35:12", "32.5,31.2", "32.10,1234567,31.50,1"},
    {"'519000','BMW.DE','F','BMW Stamm',28,'EUR',1,50,'2001-07-02',9.9,0.25,2.5,0,0", "17:30:00",
     "32.4,31.1", "32.05,20000,31.40,1"},
    {"'555750','DTE.DE','F','Deutsche Telekom \\\"T-Aktie\\\"',15,'EUR',1,200,'2000-11-20',9.9,0,0,0,0",
     "17:36:02", "11.2,10.8", "10.85,9876543,11.10,1"},
    {"'847652','','DFK','DWS Verm\x94gensbildungsfonds I',70.12,'EUR',1,12.345,'1999-01-04',0,5,0,0,0",
     "00:00:00", "50,50", "50,0,50,1"},
    {"'870747','MSFT','','Microsoft Corporation',60,'USD',1,30,'2002-01-10',15,0,0,0,0", "00:00:00",
     "56.1,54.9", "55,0,56.25,0.96"},
    {"'941034','','DFK','Templeton Growth (Euro) Fund A (acc) EUR',10,'EUR',1,150,'2002-06-03',0,"
     "5.25,0,0,0",
     "00:00:00", "9.5,9.5", "9.5,0,9.6,1"},
    {"'A1EWWW','ADS.DE','F','adidas-Salomon AG',40,'EUR',1,10,'2002-09-09',0,0,0,0,1", "17:35:00",
     "41.5,40.1", "41.2,5000,40.0,1"},
};

}  // namespace

double ExportFixtureDay() { return EncodeDate(2002, 12, 19); }

void SeedExportDepot(TestDatabase& tdb, int depot, double quoteDay) {
  const std::string day = DateIso(quoteDay);
  for (const SeedHolding& h : kHoldings) {
    tdb.Exec("insert into aktie values (0," + std::to_string(depot) + "," + h.aktie + ")");
    // The leading 0 leaves the key to the server, so the highest AktieID is the row just inserted,
    // provided nobody else inserts in between.
    const std::string id = tdb.Scalar("select max(AktieID) as v from aktie");
    tdb.Exec("insert into kurs values (0," + id + "," + h.highLow + ",'" + day + " " + h.quoteTime +
             "'," + h.afterTime + ")");
  }
  // An older quote of the first holding holds its highest price.
  tdb.Exec("insert into kurs select 0, AktieID, 35.0, 31.5, '2002-11-04 10:00:00', 34.0, 800000, "
           "33.5, 1 from aktie where depotid = " + std::to_string(depot) +
           " and wkn = '519000' and boerse = 'BE'");
}

std::string ExportFixture(const std::string& name) {
  // Binary mode keeps CR LF as stored. A file that cannot be opened gives an empty string, not an
  // error.
  std::ifstream in(SourceDir() + "/tests/fixtures/exports/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Skips both bytes of each break, so "a\r\n\r\nb" gives "a", "" and "b"; a lone CR or LF stays
  // inside its line.
  for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    lines.push_back(text.substr(start, pos - start));
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace zintra::test
